#pragma once

#include "broadcaster/skin/asset/AssetPlayPauseButtonSkin.h"

// The play/pause toggle's look in full screen: the same symbols on a see-through ground.
class FullScreenPlayPauseButtonSkin : public AssetPlayPauseButtonSkin
{
    Q_OBJECT
public:
    using AssetPlayPauseButtonSkin::AssetPlayPauseButtonSkin;

protected:
    QColor groundColor() const override { return QColor(0x50, 0x54, 0x5a, 150); }
};
