/*
 * Gives the generic button the high-resolution document picture; GenericButtonSkin does the rest.
 */
#include "broadcaster/skin/asset/AssetButtonSkinHighRes.h"

#include "broadcaster/AssetConstants.h"

AssetButtonSkinHighRes::AssetButtonSkinHighRes(QObject *parent) : GenericButtonSkin(parent)
{
    setButtonIcon(&AssetConstants::IMAGE_ASSET_HIGH());
}
