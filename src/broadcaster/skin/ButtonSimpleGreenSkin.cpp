/*
 * Differs from its base SimpleButtonColorSkin only in the colour set here.
 */
#include "broadcaster/skin/ButtonSimpleGreenSkin.h"

ButtonSimpleGreenSkin::ButtonSimpleGreenSkin(QObject *parent) : SimpleButtonColorSkin(parent)
{
    setColorString(QStringLiteral("0x9eb46d"));
}
