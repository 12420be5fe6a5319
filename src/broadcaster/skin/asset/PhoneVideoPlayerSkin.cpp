/*
 * Configures the shared player skin with a close button and its container only. With
 * fullScreenLook left false, the base keeps the normal look and layout even in full-screen states.
 */
#include "broadcaster/skin/asset/PhoneVideoPlayerSkin.h"

namespace {
VideoPlayerSkinBase::Features skinFeatures()
{
    VideoPlayerSkinBase::Features f;
    f.closeButton = true;
    f.borderedContainer = true;
    f.tintExempt = {"videoDisplay",       "playPauseButton", "scrubBar",
                    "currentTimeDisplay", "timeDivider",     "durationDisplay"};
    // Lists only controls that this feature set makes the base build.
    f.raisedWhenFocused = {"closeButton", "playPauseButton", "stopButton"};
    return f;
}
} // namespace

PhoneVideoPlayerSkin::PhoneVideoPlayerSkin(const DeviceMetrics &metrics, QObject *parent)
    : VideoPlayerSkinBase(metrics, skinFeatures(), parent)
{
}
