/*
 * Gives the generic button the document picture; GenericButtonSkin does the rest.
 */
#include "broadcaster/skin/asset/AssetButtonSkin.h"

#include "broadcaster/AssetConstants.h"

AssetButtonSkin::AssetButtonSkin(QObject *parent) : GenericButtonSkin(parent)
{
    setButtonIcon(&AssetConstants::IMAGE_ASSET());
}
