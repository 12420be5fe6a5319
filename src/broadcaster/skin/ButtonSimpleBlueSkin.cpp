/*
 * Sets only the colour; all other behaviour comes from SimpleButtonColorSkin.
 */
#include "broadcaster/skin/ButtonSimpleBlueSkin.h"

ButtonSimpleBlueSkin::ButtonSimpleBlueSkin(QObject *parent) : SimpleButtonColorSkin(parent)
{
    setColorString(QStringLiteral("0x345371"));
}
