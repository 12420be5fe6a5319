#include "broadcaster/skin/BroadcastButtonSkin.h"

#include "broadcaster/AssetConstants.h"

BroadcastButtonSkin::BroadcastButtonSkin(QObject *parent) : GenericToggleButtonSkin(parent)
{
    // Off air the toggle offers the start, on air the stop.
    setButtonOnIcon(&AssetConstants::IMAGE_BROADCAST_STOP());
    setButtonOffIcon(&AssetConstants::IMAGE_BROADCAST_START());
}
