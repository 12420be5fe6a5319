/*
 * Passes the leftward direction to the shared arrow-button drawing and behaviour.
 */
#include "broadcaster/skin/asset/AssetScrollBarLeftButtonSkin.h"

AssetScrollBarLeftButtonSkin::AssetScrollBarLeftButtonSkin(QObject *parent)
    : AssetScrollBarArrowSkinBase(Direction::Left, parent)
{
}
