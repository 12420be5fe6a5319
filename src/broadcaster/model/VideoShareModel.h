#pragma once

#include "broadcaster/model/SharedDocumentCalls.h"

#include <QString>

// The shared video panel's rules. The host's player announces play (1), pause
// (2), stop (3) and close (4) before acting; each becomes its call here, and
// `started` says whether the next play starts the share anew. A viewer follows
// the records: a playing record loads its file and seeks to the position plus
// TIME_OFFSET on the first "playing".
class VideoShareModel
{
public:
    static constexpr int TIME_OFFSET = 2;
    static constexpr int PLAY = 1;
    static constexpr int PAUSE = 2;
    static constexpr int STOP = 3;
    static constexpr int CLOSE = 4;

    explicit VideoShareModel(MeetingContext context) : m_calls(std::move(context)) {}

    // Host: a new share of url; a share left from before ends here.
    void initHostView(const QString &url);
    // A web file shows no first frame before play; a streaming address does.
    static bool showsFirstFrame(const QString &url) { return !url.startsWith(QLatin1String("http")); }
    void playerEvent(int code);
    void playbackComplete();
    // A playback error ends a started share on the server as a close does.
    void playbackError();
    bool isStarted() const { return m_started; }
    QString url() const { return m_url; }

    // Viewer: what a record asks of the player.
    struct ViewerAction
    {
        bool load = false; // a new source for the record's URL
        bool pause = false;
    };
    ViewerAction displayDoc(bool paused, double startPosition, bool playerPlaying);
    // The first "playing" after a load: the position to seek to, or 0 for none.
    int takeSeekTime();
    int pendingSeekTime() const { return m_seekTime; }

private:
    SharedDocumentCalls m_calls;
    QString m_url;
    bool m_started = false;
    int m_seekTime = 0;
};
