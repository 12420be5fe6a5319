#include "broadcaster/skin/ButtonSubmitSkin.h"

#include <QColor>

ButtonSubmitSkin::ButtonSubmitSkin(QObject *parent) : ButtonWithIconSkin(parent)
{
    setColorString(QStringLiteral("0x6fb753"));
    // The skin's own default wins over the text colour of the button's styles.
    setOwnStyle(QStringLiteral("color"), QColor(0xFF, 0xFF, 0xFF));
}
