#include "broadcaster/skin/InviteButtonSkinHighRes.h"

#include "broadcaster/AssetConstants.h"

InviteButtonSkinHighRes::InviteButtonSkinHighRes(QObject *parent) : GenericButtonSkin(parent)
{
    setButtonIcon(&AssetConstants::IMAGE_INVITE_HIGH());
}
