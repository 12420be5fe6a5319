#pragma once

#include "broadcaster/model/SharedDocumentState.h"
#include "broadcaster/model/Stream.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

class BroadcasterConfig;

// The main stream panel's state by role: play mode, view state ("normal",
// "standby", "document"), the host and candidate streams, the streams it
// plays (by name), the shared document's key, and what the two stream lists
// and "shared_document" make of them. It drives its view through signals that
// are emitted synchronously, element by element, while a change list is
// worked through, so a status raised for one element is handled before the
// next is looked at.
class MainPanelState : public QObject
{
    Q_OBJECT
public:
    static constexpr int HOST_PLAY_NONE = 1;
    static constexpr int HOST_PLAY_ADV = 2;
    static constexpr int HOST_PLAY_STREAM = 3;
    static inline const QString BROADCAST_READY_STREAMS_SO = QStringLiteral("broadcast_ready_stream_list");
    static inline const QString BROADCAST_STREAMS_SO = QStringLiteral("broadcast_stream_list");
    static inline const QString DOCUMENT_SHARE_SO = SharedDocumentState::DOCUMENT_SHARE_SO;
    static inline const QString STATE_NORMAL = QStringLiteral("normal");
    static inline const QString STATE_STANDBY = QStringLiteral("standby");
    static inline const QString STATE_DOCUMENT = QStringLiteral("document");
    static inline const QString HOST_SUFFIX = QStringLiteral(" (Host)");

    enum Window
    {
        HostWindow,
        CandidateWindow
    };
    Q_ENUM(Window)

    // The configuration record is read (role, names, permissions) and its
    // chatBlocked written; it must outlive the state.
    explicit MainPanelState(BroadcasterConfig *config, QObject *parent = nullptr);

    // Start by role; the host's own camera shows in the host window.
    void init();
    // Answers of the three start-up calls: the values after the command object.
    void checkHost(const QVariantList &values);
    void checkBroadcast(const QVariantList &values);
    void audienceChatBanChecker(const QVariantList &values);

    // Syncs of the three shared objects: their data after the message and the change list.
    void onBroadcastReadyStreamsChanged(const QVariantMap &data, const QVariantList &changes);
    void onBroadcastStreamsChanged(const QVariantMap &data, const QVariantList &changes);
    void onSharedDocumentChanged(const QVariantMap &data, const QVariantList &changes);
    void deleteFromPanel(const QString &name);

    // Documents.
    void displayDocumentHostView(const QStringList &urls, const QString &type);
    // An "asset" event reached the panel, or a viewer's document ended.
    void docShareStopHandler();

    // Drag and drop: a drop of a strip tile ("stream name") on the video area.
    void dropStreamName(const QString &name);
    // A drag may start from the candidate window ("drop stream name").
    bool canDragCandidate() const;
    void enableDisableBullEyes(bool show);

    void rotateHostVideo(const QString &position);
    void rotateCandidateVideo(const QString &position);
    void changeMuteButton(bool muted);
    void changeAudienceChat(bool allowed, bool global = true);
    void changeAttendeeListStatus(bool allowed);
    void deactivateApp();
    void activateApp();
    // The phone layout's document swipes: hide (up) and show again (down), and the document
    // stopped while another screen covers the video screen and shown again on return.
    void swipeDocument(bool hide);
    void backgroundDocShare();
    void frontDocShare();

    int hostPlayType() const { return m_hostPlayType; }
    QString viewState() const { return m_viewState; }
    const std::optional<Stream> &hostStream() const { return m_hostStream; }
    const std::optional<Stream> &candidateStream() const { return m_candidateStream; }
    // The names the panel plays from the server, with whether each is the host's.
    bool isPlayed(const QString &name) const { return m_played.contains(name); }
    QStringList playedNames() const { return m_played.keys(); }
    bool isCandidateDisplayed() const { return m_candidateDisplayed; }
    // The candidate window shows this client's own camera.
    bool candidateShowsOwnStream() const;
    bool isOpen(const QString &soName) const;
    const SharedDocumentState &document() const { return m_document; }
    QString docKey() const { return m_document.docKey(); }
    int role() const;

signals:
    void viewStateChanged(const QString &state);
    // Stand-by (re)starts and ends; skipped by the view while its stand-by panel does not exist.
    void standbyInit();
    void standbyStop();
    // A remote call to send; the answers of the three start-up calls come back
    // through checkHost, checkBroadcast and audienceChatBanChecker.
    void callRequested(const QString &name, const QVariantList &args);
    void sharedObjectOpenRequested(const QString &name);
    void sharedDocumentCloseRequested();
    void chatVisibilityChanged(bool shown);
    void attendeeListVisibilityChanged(bool shown);
    void broadcastStatusChanged(int code);

    // The window shows the own camera: client id the sentinel.
    void windowShowsOwnCamera(MainPanelState::Window window, const Stream &stream, const QString &label);
    // The window plays a new stream under stream.streamName().
    void windowPlays(MainPanelState::Window window, const Stream &stream, const QString &label);
    void windowUpdated(MainPanelState::Window window, bool muted, int rotationAngle);
    // Stops the window; the played stream under name (if any) is closed and forgotten.
    void windowStopped(MainPanelState::Window window, const QString &closedStream, bool detachCamera);
    void candidateDisplayed(bool shown, bool showControl);
    void windowRotated(MainPanelState::Window window, int angle);
    void windowMuteButton(MainPanelState::Window window, bool muted);
    void bullsEyeShown(MainPanelState::Window window, bool show);
    // Suspend and resume: close the played stream and stop the window; play the same name again.
    void streamSuspended(MainPanelState::Window window, const QString &name);
    void streamResumed(MainPanelState::Window window, const QString &name);

    void documentHostViewRequested(const QStringList &urls, const QString &type);
    void documentShown(const QVariantMap &record);
    void documentStopped(bool keepPosition);
    // The host's own shared video goes on from its kept play-head.
    void documentContinued();

private:
    bool isHostRole() const;
    bool isCandidateRole() const;
    bool isAudienceRole() const;
    void setVideoState();
    void setViewState(const QString &state);
    void openSharedObject(const QString &name);
    void closeSharedDocument();
    void addToPanel(const Stream &stream);
    void addStreamToPanel();
    void showStandby();
    void displayCandidate(bool shown);
    void updateKnown(const QString &name, const QVariantMap &data);
    QString userNameOf(const QString &streamName) const;
    void loadNewDocument(const QVariantMap &record);
    static QString rotationFor(const QString &position);
    void showDocumentAgain();

    BroadcasterConfig *m_config;
    int m_hostPlayType = HOST_PLAY_NONE;
    QString m_viewState = STATE_NORMAL;
    std::optional<Stream> m_hostStream;
    std::optional<Stream> m_candidateStream;
    QHash<QString, bool> m_played; // stream name -> is the host's
    bool m_candidateDisplayed = false;
    bool m_readyOpen = false;
    bool m_broadcastOpen = false;
    QVariantMap m_readyData;
    QVariantMap m_broadcastData;
    SharedDocumentState m_document;
};
