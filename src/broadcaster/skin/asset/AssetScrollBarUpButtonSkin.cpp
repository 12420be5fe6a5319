/*
 * Passes the upward direction to the shared arrow-button drawing and behaviour.
 */
#include "broadcaster/skin/asset/AssetScrollBarUpButtonSkin.h"

AssetScrollBarUpButtonSkin::AssetScrollBarUpButtonSkin(QObject *parent)
    : AssetScrollBarArrowSkinBase(Direction::Up, parent)
{
}
