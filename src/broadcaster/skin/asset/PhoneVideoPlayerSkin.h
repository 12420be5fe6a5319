#pragma once

#include "broadcaster/skin/asset/VideoPlayerSkinBase.h"

// The host's player on a phone: close button, no volume bar, full-screen button or drop shadow;
// its full-screen states look like their normal twins.
class PhoneVideoPlayerSkin : public VideoPlayerSkinBase
{
    Q_OBJECT
public:
    explicit PhoneVideoPlayerSkin(const DeviceMetrics &metrics, QObject *parent = nullptr);
};
