/*
 * Passes the rightward direction to the shared arrow-button drawing and behaviour.
 */
#include "broadcaster/skin/asset/AssetScrollBarRightButtonSkin.h"

AssetScrollBarRightButtonSkin::AssetScrollBarRightButtonSkin(QObject *parent)
    : AssetScrollBarArrowSkinBase(Direction::Right, parent)
{
}
