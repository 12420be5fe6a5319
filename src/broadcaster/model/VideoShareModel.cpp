/*
 * Maps the host player's events to shared-document calls, and a viewer's records to player
 * actions. m_started links the host's events: the first play sets it and sends the whole document,
 * later plays send only the play status, and stop, close, completion or an error clears it. For a
 * viewer, displayDoc leaves a seek time that takeSeekTime collects.
 */
#include "broadcaster/model/VideoShareModel.h"

#include "broadcaster/model/DocumentPlayType.h"

#include <cmath>
#include <limits>

void VideoShareModel::initHostView(const QString &url)
{
    m_url = url;
    m_started = false;
}

void VideoShareModel::playerEvent(int code)
{
    switch (code) {
    case PLAY:
        if (!m_started) {
            m_started = true;
            m_calls.setSharedDocument(m_url, DocumentPlayType::VIDEO, 1);
        } else {
            m_calls.changeSharedDocumentPlayStatus(false);
        }
        break;
    case PAUSE:
        m_calls.changeSharedDocumentPlayStatus(true);
        break;
    case STOP:
        m_calls.changeSharedDocumentPlayStatus(true);
        m_started = false;
        break;
    case CLOSE:
        m_url.clear();
        m_started = false;
        m_calls.removeSharedDocument();
        break;
    default:
        break;
    }
}

void VideoShareModel::playbackComplete()
{
    m_calls.changeSharedDocumentPlayStatus(true);
    m_started = false;
}

void VideoShareModel::playbackError()
{
    if (!m_started)
        return;
    m_started = false;
    m_calls.removeSharedDocument();
}

VideoShareModel::ViewerAction VideoShareModel::displayDoc(bool paused, double startPosition,
                                                          bool playerPlaying)
{
    ViewerAction a;
    if (paused) {
        a.pause = playerPlaying;
        return a;
    }
    a.load = true;
    const double sum = std::trunc(startPosition + TIME_OFFSET);
    // A start of 12.7 gives 14. The range is checked before the cast, because converting NaN or a
    // value too large for int is undefined; such sums become 0, meaning no seek.
    m_seekTime = std::isfinite(sum) && sum > 0 && sum < std::numeric_limits<int>::max() ? int(sum) : 0;
    return a;
}

int VideoShareModel::takeSeekTime()
{
    const int t = m_seekTime;
    // Cleared on reading, so a later "playing", as after a pause, does not seek again.
    m_seekTime = 0;
    return t;
}
