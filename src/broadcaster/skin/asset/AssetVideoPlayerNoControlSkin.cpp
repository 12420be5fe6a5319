/*
 * Configures the shared player skin through a feature set that the base copies; flags not set here
 * stay false, so no close button or bordered container is built.
 */
#include "broadcaster/skin/asset/AssetVideoPlayerNoControlSkin.h"

namespace {
VideoPlayerSkinBase::Features skinFeatures()
{
    VideoPlayerSkinBase::Features f;
    f.volumeAndFullScreen = true;
    f.dropShadowAndBorder = true;
    f.fullScreenLook = true;
    f.tintExempt = {"videoDisplay", "playPauseButton", "scrubBar",  "currentTimeDisplay",
                    "timeDivider",  "durationDisplay", "volumeBar", "fullScreenButton"};
    // These must equal the object names the base gives its controls.
    f.raisedWhenFocused = {"playPauseButton", "stopButton", "volumeBar", "fullScreenButton"};
    return f;
}
} // namespace

AssetVideoPlayerNoControlSkin::AssetVideoPlayerNoControlSkin(const DeviceMetrics &metrics, QObject *parent)
    : VideoPlayerSkinBase(metrics, skinFeatures(), parent)
{
}
