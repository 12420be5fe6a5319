#include "broadcaster/skin/KerloMobileTextInputSkin.h"

KerloMobileTextInputSkin::KerloMobileTextInputSkin(QObject *parent) : MobileTextInputSkin(parent)
{
    setCornerEllipseSize(0);
}
