/*
 * Fixes the shared track skin to the horizontal direction; nothing else differs.
 */
#include "broadcaster/skin/asset/AssetHScrollBarTrackSkin.h"

AssetHScrollBarTrackSkin::AssetHScrollBarTrackSkin(QObject *parent)
    : AssetScrollBarTrackSkinBase(Qt::Horizontal, parent)
{
}
