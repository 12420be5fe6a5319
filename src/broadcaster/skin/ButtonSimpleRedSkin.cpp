/*
 * Supplies just a colour text; the drawing is left to SimpleButtonColorSkin.
 */
#include "broadcaster/skin/ButtonSimpleRedSkin.h"

ButtonSimpleRedSkin::ButtonSimpleRedSkin(QObject *parent) : SimpleButtonColorSkin(parent)
{
    setColorString(QStringLiteral("0x944343"));
}
