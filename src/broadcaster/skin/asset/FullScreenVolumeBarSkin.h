#pragma once

#include "broadcaster/skin/asset/AssetVolumeBarSkin.h"

// The volume bar's look in full screen: as the normal one, its drop-down lighter and more
// see-through over the picture.
class FullScreenVolumeBarSkin : public AssetVolumeBarSkin
{
    Q_OBJECT
public:
    using AssetVolumeBarSkin::AssetVolumeBarSkin;

protected:
    QColor dropDownColor() const override { return QColor(0x50, 0x54, 0x5a, 190); }
};
