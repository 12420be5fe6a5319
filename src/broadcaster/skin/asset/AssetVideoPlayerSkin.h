#pragma once

#include "broadcaster/skin/asset/VideoPlayerSkinBase.h"

// The host's player on a tablet: close button, volume bar, full-screen button, drop shadow and
// border. In the normal states the control strip stands at the bottom of the picture as it is
// letterboxed, so the controls sit on the picture rather than on the black bars.
class AssetVideoPlayerSkin : public VideoPlayerSkinBase
{
    Q_OBJECT
public:
    explicit AssetVideoPlayerSkin(const DeviceMetrics &metrics, QObject *parent = nullptr);

protected:
    int normalStripBottom(const QRect &area) const override;
};
