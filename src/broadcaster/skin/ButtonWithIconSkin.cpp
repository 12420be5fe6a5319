#include "broadcaster/skin/ButtonWithIconSkin.h"

#include "broadcaster/skin/SimpleButtonColorSkin.h"
#include "platform/ui/StyleSheet.h"

ButtonWithIconSkin::ButtonWithIconSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setLayoutCornerRadius(4);
}

void ButtonWithIconSkin::attached()
{
    ButtonSkinBase::attached();
    setTintEnabled(true);
}

void ButtonWithIconSkin::setColorString(const QString &value)
{
    if (value == m_colorString)
        return;
    m_colorString = value;
    if (hostComponent())
        hostComponent()->update();
    emit colorStringChanged(value);
}

QColor ButtonWithIconSkin::fillColor() const
{
    return StyleSheet::toColor(m_colorString);
}

void ButtonWithIconSkin::paint(QPainter &painter, const QRect &rect)
{
    updateCornerRadius();
    SimpleButtonColorSkin::paintFill(painter, rect, fillColor(), cornerRadius());
}
