#pragma once

#include "broadcaster/skin/asset/VideoPlayerSkinBase.h"

// The host's player on a tablet: close button, volume bar, full-screen button, drop shadow and
// border.
class AssetVideoPlayerSkin : public VideoPlayerSkinBase
{
    Q_OBJECT
public:
    explicit AssetVideoPlayerSkin(const DeviceMetrics &metrics, QObject *parent = nullptr);
};
