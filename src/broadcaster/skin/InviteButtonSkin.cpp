#include "broadcaster/skin/InviteButtonSkin.h"

#include "broadcaster/AssetConstants.h"

InviteButtonSkin::InviteButtonSkin(QObject *parent) : GenericButtonSkin(parent)
{
    setButtonIcon(&AssetConstants::IMAGE_INVITE());
}
