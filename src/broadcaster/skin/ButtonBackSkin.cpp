#include "broadcaster/skin/ButtonBackSkin.h"

#include <QColor>

ButtonBackSkin::ButtonBackSkin(QObject *parent) : ButtonWithIconSkin(parent)
{
    setColorString(QStringLiteral("0x345371"));
    // The skin's own default wins over the text colour of the button's styles.
    setOwnStyle(QStringLiteral("color"), QColor(0xFF, 0xFF, 0xFF));
}
