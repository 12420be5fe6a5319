#include "broadcaster/skin/CameraButtonSkin.h"

#include "broadcaster/AssetConstants.h"

CameraButtonSkin::CameraButtonSkin(QObject *parent) : GenericToggleButtonSkin(parent)
{
    setButtonOnIcon(&AssetConstants::IMAGE_SWITCH_CAMERA());
    setButtonOffIcon(&AssetConstants::IMAGE_SWITCH_CAMERA());
}
