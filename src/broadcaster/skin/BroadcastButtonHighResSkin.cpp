/*
 * Gives the toggle its high-resolution icons: the stop icon while on, the start icon while off.
 */
#include "broadcaster/skin/BroadcastButtonHighResSkin.h"

#include "broadcaster/AssetConstants.h"

BroadcastButtonHighResSkin::BroadcastButtonHighResSkin(QObject *parent) : GenericToggleButtonSkin(parent)
{
    setButtonOnIcon(&AssetConstants::IMAGE_BROADCAST_STOP_HIGH());
    setButtonOffIcon(&AssetConstants::IMAGE_BROADCAST_START_HIGH());
}
