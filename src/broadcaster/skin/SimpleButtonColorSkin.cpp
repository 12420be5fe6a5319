/*
 * Fills a rounded push button with a colour kept as a string. The string is parsed again at each
 * paint, so setColorString() only has to store it and ask the host to repaint.
 */
#include "broadcaster/skin/SimpleButtonColorSkin.h"

#include "platform/ui/StyleSheet.h"

#include <QPainter>

SimpleButtonColorSkin::SimpleButtonColorSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setLayoutCornerRadius(4);
}

void SimpleButtonColorSkin::attached()
{
    ButtonSkinBase::attached();
    setTintEnabled(true);
}

void SimpleButtonColorSkin::setColorString(const QString &value)
{
    // Setting the same string again neither repaints nor emits.
    if (value == m_colorString)
        return;
    // Stored before the signal, so a slot that calls fillColor() gets the new colour.
    m_colorString = value;
    if (hostComponent())
        hostComponent()->update();
    emit colorStringChanged(value);
}

QColor SimpleButtonColorSkin::fillColor() const
{
    return StyleSheet::toColor(m_colorString);
}

void SimpleButtonColorSkin::paintFill(QPainter &painter, const QRect &rect, const QColor &color, qreal radius)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(rect), radius, radius);
}

void SimpleButtonColorSkin::paint(QPainter &painter, const QRect &rect)
{
    // Refreshes the radius that cornerRadius() hands to paintFill().
    updateCornerRadius();
    paintFill(painter, rect, fillColor(), cornerRadius());
}
