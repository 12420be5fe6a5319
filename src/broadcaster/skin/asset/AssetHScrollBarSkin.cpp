/*
 * Supplies the shared scroll bar skin with its orientation and four factories, in the order track,
 * thumb, left button, right button. Each call of a factory returns a new skin without a parent.
 */
#include "broadcaster/skin/asset/AssetHScrollBarSkin.h"

#include "broadcaster/skin/asset/AssetHScrollBarThumbSkin.h"
#include "broadcaster/skin/asset/AssetHScrollBarTrackSkin.h"
#include "broadcaster/skin/asset/AssetScrollBarLeftButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrollBarRightButtonSkin.h"

AssetHScrollBarSkin::AssetHScrollBarSkin(QObject *parent)
    : AssetScrollBarSkinBase(
          Qt::Horizontal, []() -> Skin * { return new AssetHScrollBarTrackSkin; },
          []() -> Skin * { return new AssetHScrollBarThumbSkin; },
          []() -> Skin * { return new AssetScrollBarLeftButtonSkin; },
          []() -> Skin * { return new AssetScrollBarRightButtonSkin; }, parent)
{
}
