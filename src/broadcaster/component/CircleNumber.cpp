/*
 * Paints a number in a coloured ring that grows with the widget and lets mouse events through. The
 * setters only store a value and schedule a repaint. The paint step works out colour, ring width
 * and font size afresh from those values.
 */
#include "broadcaster/component/CircleNumber.h"

#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"

#include <QPainter>

CircleNumber::CircleNumber(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircleNumber::setNumberText(const QString &text)
{
    if (text == m_numberText)
        return;
    m_numberText = text;
    update();
    emit numberTextChanged(text);
}

void CircleNumber::setRingColor(const QString &color)
{
    if (color == m_ringColor)
        return;
    m_ringColor = color;
    update();
    emit ringColorChanged(color);
}

void CircleNumber::setCurrentState(const QString &state)
{
    m_state = state;
    update();
}

int CircleNumber::ringWeight() const
{
    return m_state == QLatin1String("tablet") ? 13 : 5;
}

// Text that QColor can't parse, such as "16aca3" with no prefix, gives the default teal.
QColor CircleNumber::colorOf(const QString &hex)
{
    QString h = hex.trimmed();
    if (h.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        h = QLatin1Char('#') + h.mid(2);
    const QColor c = QColor::fromString(h);
    return c.isValid() ? c : QColor(0x16, 0xac, 0xa3);
}

void CircleNumber::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(width(), height());
    // The ring is drawn for a 100-unit badge and scaled to the badge's size.
    const double weight = qMax(1.5, ringWeight() * side / 100.0);
    const QRectF ring(QPointF((width() - side) / 2.0, (height() - side) / 2.0), QSizeF(side, side));
    QColor c = colorOf(m_ringColor);
    p.setPen(QPen(c, weight));
    p.setBrush(Qt::NoBrush);
    // The pen straddles its path, so the ellipse is inset by half the weight to keep the ring
    // inside the widget. A tablet badge of side 60 has weight 7.8 and inset 3.9.
    p.drawEllipse(ring.adjusted(weight / 2, weight / 2, -weight / 2, -weight / 2));
    p.setPen(c);
    // Below a side of 32 the font stays at 8.
    p.setFont(AppFonts::font(AppFonts::OSWALD_BOLD, qMax(8.0, 25.0 * side / 100.0)));
    p.drawText(ring, Qt::AlignCenter, m_numberText);
}
