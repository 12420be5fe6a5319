#pragma once

#include "broadcaster/model/VideoShareModel.h"
#include "broadcaster/util/MeetingContext.h"

#include <QPointer>
#include <QWidget>

class AssetVideoPlayer;
class BusyIndicator;
#include "broadcaster/component/MobilePopUp.h"
class QVBoxLayout;
class UiEvent;

// Plays a shared video or audio file. On the host the player's announced play,
// pause, stop and close and the playback's end become the shared document
// calls; viewers follow the shared document record.
class VideoPlayPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TIME_OFFSET = VideoShareModel::TIME_OFFSET;
    static inline const QString ERROR_TEXT = QStringLiteral("Unable to load video");
    static inline const QString ERROR_MESSAGE = QStringLiteral("Cannot play the selected video!");

    explicit VideoPlayPanel(const MeetingContext &context, QWidget *parent = nullptr);

    void initHostView(const QString &url);
    void displayDoc(const QString &url, bool paused, double startPosition);
    // Stops the player; announced only when asked (the share panel's suspension is not).
    void stop(bool announce = false);
    // The player's position in whole seconds.
    int playHeadTime() const;
    bool isPlaying() const;
    void playWithoutEvent();
    void seek(double seconds);

    AssetVideoPlayer *player() const { return m_player; }
    BusyIndicator *busyIndicator() const { return m_bi; }
    MobilePopUp *errorPopUp() const { return m_errorPopUp; }
    VideoShareModel &model() { return m_model; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    AssetVideoPlayer *makePlayer();
    void listenToState(AssetVideoPlayer *player);
    void onVideoEvent(UiEvent &e);
    void onStateChanged(const QString &state);
    void onPlaybackError();
    void setBusy(bool busy);
    void sizePlayer();

    MeetingContext m_context;
    VideoShareModel m_model;
    QVBoxLayout *m_playerContainer;
    AssetVideoPlayer *m_player = nullptr;
    BusyIndicator *m_bi;
    QPointer<MobilePopUp> m_errorPopUp;
    bool m_alreadyInitialized = false;
    bool m_firstPlayer = true;
    bool m_viewer = false;
    int m_videoListener = -1;
};
