#pragma once

#include "broadcaster/skin/asset/AssetScrubBarSkin.h"

// The scrub bar's look in full screen: a thinner track with lighter ranges over the picture.
class FullScreenScrubBarSkin : public AssetScrubBarSkin
{
    Q_OBJECT
public:
    using AssetScrubBarSkin::AssetScrubBarSkin;

protected:
    QColor loadedColor() const override { return QColor(0x9a, 0x9a, 0x9a, 200); }
    QColor playedColor() const override { return QColor(0xe6, 0xe6, 0xe6); }
    int trackHeight() const override { return 6; }
};
