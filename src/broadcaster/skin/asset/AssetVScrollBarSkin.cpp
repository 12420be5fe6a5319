/*
 * Sets up a vertical scroll bar by giving the base class four factories, each making a new part
 * skin per call. They share one return type, so the compiler would not notice two of them swapped.
 */
#include "broadcaster/skin/asset/AssetVScrollBarSkin.h"

#include "broadcaster/skin/asset/AssetScrollBarDownButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrollBarUpButtonSkin.h"
#include "broadcaster/skin/asset/AssetVScrollBarThumbSkin.h"
#include "broadcaster/skin/asset/AssetVScrollBarTrackSkin.h"

AssetVScrollBarSkin::AssetVScrollBarSkin(QObject *parent)
    : AssetScrollBarSkinBase(
          Qt::Vertical, []() -> Skin * { return new AssetVScrollBarTrackSkin; },
          []() -> Skin * { return new AssetVScrollBarThumbSkin; },
          []() -> Skin * { return new AssetScrollBarUpButtonSkin; },
          []() -> Skin * { return new AssetScrollBarDownButtonSkin; }, parent)
{
}
