/*
 * Draws a two-position switch on top of a checkable QAbstractButton, which holds the position and
 * handles the input. The setters store a value and schedule a repaint. paintEvent() then works out
 * track, thumb and label from the widget's current size, so the thumb size is only an upper limit
 * there.
 */
#include "platform/ui/ToggleSwitch.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    // clicked() comes from a click and not from setChecked(), while toggled() follows both.
    connect(this, &QAbstractButton::clicked, this, &ToggleSwitch::changed);
    connect(this, &QAbstractButton::toggled, this, &ToggleSwitch::selectedChanged);
}

void ToggleSwitch::setChromeColor(const QColor &c)
{
    m_chrome = c;
    update();
}

void ToggleSwitch::setAccentColor(const QColor &c)
{
    m_accent = c;
    update();
}

void ToggleSwitch::setSelectedLabel(const QString &label)
{
    m_selectedLabel = label;
    update();
}

void ToggleSwitch::setUnselectedLabel(const QString &label)
{
    m_unselectedLabel = label;
    update();
}

void ToggleSwitch::setThumbSize(const QSize &size)
{
    m_thumbSize = size;
    // sizeHint() depends on the thumb, so layouts must ask for it again.
    updateGeometry();
    update();
}

QSize ToggleSwitch::sizeHint() const
{
    // The default 46 x 36 thumb gives 100 x 40.
    return QSize(m_thumbSize.width() * 2 + 8, m_thumbSize.height() + 4);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = qMin(6.0, track.height() / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(isChecked() ? m_accent : m_chrome);
    p.drawRoundedRect(track, radius, radius);
    // The thumb at the end of the position, the label in the rest of the track.
    const qreal tw = qMin<qreal>(m_thumbSize.width(), track.width() / 2);
    // At 100 x 40 the track is 98 x 38, so a 46 x 36 thumb is drawn 46 x 34, with its left edge at
    // 3 when off and 51 when on.
    const qreal th = qMin<qreal>(m_thumbSize.height(), track.height() - 4);
    const qreal ty = track.center().y() - th / 2;
    const QRectF thumb(isChecked() ? track.right() - 2 - tw : track.left() + 2, ty, tw, th);
    p.setBrush(Qt::white);
    p.drawRoundedRect(thumb, radius - 1, radius - 1);
    const QRectF labelBox =
        isChecked() ? QRectF(track.left(), track.top(), thumb.left() - track.left(), track.height())
                    : QRectF(thumb.right(), track.top(), track.right() - thumb.right(), track.height());
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(qMax(8, int(th * 0.45)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(labelBox, Qt::AlignCenter, currentLabel());
}
