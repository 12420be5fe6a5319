/*
 * Passes the downward direction to the shared arrow-button drawing and behaviour.
 */
#include "broadcaster/skin/asset/AssetScrollBarDownButtonSkin.h"

AssetScrollBarDownButtonSkin::AssetScrollBarDownButtonSkin(QObject *parent)
    : AssetScrollBarArrowSkinBase(Direction::Down, parent)
{
}
