/*
 * Draws a value inside a filled circle, with a caption in a strip under it. The strip is taken off
 * the height first, and the circle is the largest square that then fits, centred across the width.
 * The public fields are read afresh at each paint, so a change to one of them shows only at the
 * next repaint; setTime() asks for one itself.
 */
#include "broadcaster/component/TimeBox.h"

#include "broadcaster/component/CircleNumber.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/DeviceMetrics.h"

#include <QPainter>

TimeBox::TimeBox(QWidget *parent)
    : QWidget(parent), circleLabelFontSize(DeviceMetrics::current().scaledInt(30)),
      circleLabelWidth(DeviceMetrics::current().scaledInt(100))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TimeBox::setTime(const QString &text)
{
    m_time = text;
    update();
}

QSize TimeBox::sizeHint() const
{
    return QSize(circleLabelWidth, circleLabelWidth + circleLabelFontSize);
}

void TimeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int caption = qMax(10, circleLabelFontSize / 2);
    const int captionHeight = caption * 2;
    // At scale factor 1 the size hint is 100 by 130: the caption takes 30, which leaves a circle
    // of 100. A box lower than its caption gets a side of 0, not a negative one.
    const int side = qMax(0, qMin(width(), height() - captionHeight));
    const QRectF circle((width() - side) / 2.0, 0, side, side);
    QColor fill = CircleNumber::colorOf(circleColor);
    // Text that is no number reads as 0 and makes the fill fully transparent.
    fill.setAlphaF(qBound(0.0, circleAlpha.toDouble(), 1.0));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(circle);
    p.setPen(CircleNumber::colorOf(circleLabelColor));
    // The value keeps to its width: three-digit days shrink to fit.
    QFont f = AppFonts::font(AppFonts::OSWALD_BOLD, qMin<double>(circleLabelFontSize, side * 0.42));
    const double room = qMin<double>(circleLabelWidth, side * 0.86);
    const double textWidth = QFontMetricsF(f).horizontalAdvance(m_time);
    // With a side of 100 the room is 86, so a value 110 wide at pixel size 30 is drawn at 23.
    if (textWidth > room && textWidth > 0)
        f.setPixelSize(qMax(6, int(f.pixelSize() * room / textWidth)));
    p.setFont(f);
    p.drawText(circle, Qt::AlignCenter, m_time);
    QColor captionColor(Qt::white);
    captionColor.setAlphaF(qBound(0.0, boxLabelAlpha.toDouble(), 1.0));
    p.setPen(captionColor);
    p.setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, caption));
    p.drawText(QRectF(0, side, width(), captionHeight), Qt::AlignCenter, boxText);
}
