/*
 * Gives the generic button the high-resolution terminate picture and leaves drawing to
 * GenericButtonSkin.
 */
#include "broadcaster/skin/TerminateButtonSkinHighRes.h"

#include "broadcaster/AssetConstants.h"

TerminateButtonSkinHighRes::TerminateButtonSkinHighRes(QObject *parent) : GenericButtonSkin(parent)
{
    setButtonIcon(&AssetConstants::IMAGE_TERMINATE_HIGH());
}
