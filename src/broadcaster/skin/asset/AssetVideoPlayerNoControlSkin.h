#pragma once

#include "broadcaster/skin/asset/VideoPlayerSkinBase.h"

// The player of candidates and audience members, on phones and tablets: no close button, so it
// never announces a close; volume bar, full-screen button, drop shadow and border.
class AssetVideoPlayerNoControlSkin : public VideoPlayerSkinBase
{
    Q_OBJECT
public:
    explicit AssetVideoPlayerNoControlSkin(const DeviceMetrics &metrics, QObject *parent = nullptr);
};
