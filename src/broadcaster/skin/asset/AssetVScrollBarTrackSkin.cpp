/*
 * Fixes the base track skin to the vertical orientation.
 */
#include "broadcaster/skin/asset/AssetVScrollBarTrackSkin.h"

AssetVScrollBarTrackSkin::AssetVScrollBarTrackSkin(QObject *parent)
    : AssetScrollBarTrackSkinBase(Qt::Vertical, parent)
{
}
