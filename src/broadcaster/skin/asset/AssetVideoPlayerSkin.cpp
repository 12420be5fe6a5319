#include "broadcaster/skin/asset/AssetVideoPlayerSkin.h"

#include "broadcaster/component/asset/VideoFrameDisplay.h"

namespace {
VideoPlayerSkinBase::Features skinFeatures()
{
    VideoPlayerSkinBase::Features f;
    f.closeButton = true;
    f.volumeAndFullScreen = true;
    f.dropShadowAndBorder = true;
    f.fullScreenLook = true;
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

int AssetVideoPlayerSkin::normalStripBottom(const QRect &area) const
{
    auto *display = qobject_cast<VideoFrameDisplay *>(part(QStringLiteral("videoDisplay")));
    if (!display || display->frame().isNull() || display->scaleMode() != QLatin1String("letterbox"))
        return 0;
    const QSize fit = display->frame().size().scaled(area.size(), Qt::KeepAspectRatio);
    return std::max(0, (area.height() - fit.height()) / 2);
}
