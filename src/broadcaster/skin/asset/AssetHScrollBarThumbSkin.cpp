/*
 * Fixes the shared thumb skin to the horizontal direction; nothing else differs.
 */
#include "broadcaster/skin/asset/AssetHScrollBarThumbSkin.h"

AssetHScrollBarThumbSkin::AssetHScrollBarThumbSkin(QObject *parent)
    : AssetScrollBarThumbSkinBase(Qt::Horizontal, parent)
{
}
