/*
 * Configures the shared player skin with all its optional parts switched on; the base copies the
 * feature set and builds from it when attached.
 */
#include "broadcaster/skin/asset/AssetVideoPlayerSkin.h"

namespace {
VideoPlayerSkinBase::Features skinFeatures()
{
    VideoPlayerSkinBase::Features f;
    f.closeButton = true;
    f.volumeAndFullScreen = true;
    f.dropShadowAndBorder = true;
    f.fullScreenLook = true;
    // Needs closeButton as well, since the base places this container around that button.
    f.borderedContainer = true;
    f.tintExempt = {"videoDisplay", "playPauseButton", "scrubBar",  "currentTimeDisplay",
                    "timeDivider",  "durationDisplay", "volumeBar", "fullScreenButton"};
    f.raisedWhenFocused = {"closeButton", "playPauseButton", "stopButton", "volumeBar", "fullScreenButton"};
    return f;
}
} // namespace

AssetVideoPlayerSkin::AssetVideoPlayerSkin(const DeviceMetrics &metrics, QObject *parent)
    : VideoPlayerSkinBase(metrics, skinFeatures(), parent)
{
}
