#include "broadcaster/skin/CameraButtonSkinHighRes.h"

#include "broadcaster/AssetConstants.h"

CameraButtonSkinHighRes::CameraButtonSkinHighRes(QObject *parent) : GenericToggleButtonSkin(parent)
{
    setButtonOnIcon(&AssetConstants::IMAGE_SWITCH_CAMERA_HIGH());
    setButtonOffIcon(&AssetConstants::IMAGE_SWITCH_CAMERA_HIGH());
}
