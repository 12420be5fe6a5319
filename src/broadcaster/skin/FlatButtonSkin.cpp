#include "broadcaster/skin/FlatButtonSkin.h"

#include "platform/ui/StyleSheet.h"

#include <QPainter>

FlatButtonSkin::FlatButtonSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setLayoutCornerRadius(4);
}

void FlatButtonSkin::attached()
{
    ButtonSkinBase::attached();
    setTintEnabled(true);
}

void FlatButtonSkin::setColorString(const QString &value)
{
    if (value == m_colorString)
        return;
    m_colorString = value;
    if (hostComponent())
        hostComponent()->update();
    emit colorStringChanged(value);
}

QColor FlatButtonSkin::fillColor() const
{
    return StyleSheet::toColor(m_colorString);
}

void FlatButtonSkin::paintFill(QPainter &painter, const QRect &rect, const QColor &color, qreal radius)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(rect), radius, radius);
}

void FlatButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    updateCornerRadius();
    paintFill(painter, rect, fillColor(), cornerRadius());
}
