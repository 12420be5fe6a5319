/*
 * Fixes the base thumb skin to the vertical orientation.
 */
#include "broadcaster/skin/asset/AssetVScrollBarThumbSkin.h"

AssetVScrollBarThumbSkin::AssetVScrollBarThumbSkin(QObject *parent)
    : AssetScrollBarThumbSkinBase(Qt::Vertical, parent)
{
}
