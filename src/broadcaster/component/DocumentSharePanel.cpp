/*
 * Switches between a slide show and a media player that fill the same area, and carries the media
 * position across interruptions. A host enters through initHostView with URLs, while displayDoc
 * takes a shared record; both set the state first, which creates the child they then use. A
 * suspending stop saves the play head, the playing flag and the time, and a later displayDoc or
 * continuePlay adds the time away to the saved position.
 */
#include "broadcaster/component/DocumentSharePanel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/component/SlideShowPanel.h"
#include "broadcaster/component/VideoPlayPanel.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/model/DocumentPlayType.h"
#include "broadcaster/model/SharedDocumentRecord.h"
#include "platform/ui/EventDispatcher.h"

#include <QDateTime>
#include <QPainter>

#include <cmath>

DocumentSharePanel::DocumentSharePanel(QWidget *parent)
    : QWidget(parent), m_context(MeetingContext::fromApplicationCache()),
      m_now([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("DocumentSharePanel { background: black; }"));
}

QString DocumentSharePanel::playTypeOf(const QString &mimeType)
{
    return DocumentPlayType::ofMimeType(mimeType);
}

void DocumentSharePanel::setState(const QString &state)
{
    m_state = state;
    // The child must exist before the visibility is set below. Leaving a state only hides its
    // child, so both can exist at once with one visible.
    ensureChild();
    const bool image = state == DocumentPlayType::IMAGE;
    if (m_imgDisp)
        m_imgDisp->setVisible(image);
    if (m_videoAudioDisp)
        m_videoAudioDisp->setVisible(!image &&
                                     (state == DocumentPlayType::VIDEO || state == DocumentPlayType::AUDIO));
}

void DocumentSharePanel::ensureChild()
{
    if (m_state == DocumentPlayType::IMAGE && !m_imgDisp) {
        m_imgDisp = new SlideShowPanel(m_context, this);
        m_imgDisp->setObjectName(QStringLiteral("imgDisp"));
        // There is no layout: a new child takes the current size here, and resizeEvent keeps it in
        // step afterwards.
        m_imgDisp->setGeometry(rect());
        m_imgDisp->show();
    } else if ((m_state == DocumentPlayType::VIDEO || m_state == DocumentPlayType::AUDIO) &&
               !m_videoAudioDisp) {
        m_videoAudioDisp = new VideoPlayPanel(m_context, this);
        m_videoAudioDisp->setObjectName(QStringLiteral("videoAudioDisp"));
        m_videoAudioDisp->setGeometry(rect());
        m_videoAudioDisp->show();
    }
    m_initialized = true;
}

void DocumentSharePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_imgDisp)
        m_imgDisp->setGeometry(rect());
    if (m_videoAudioDisp)
        m_videoAudioDisp->setGeometry(rect());
}

void DocumentSharePanel::initHostView(const QStringList &urls, const QString &mimeType)
{
    setState(playTypeOf(mimeType));
    // value(0) gives an empty string for an empty list, where indexing would fail.
    m_url = urls.value(0);
    if (m_state == DocumentPlayType::IMAGE)
        m_imgDisp->initHostView(urls);
    else
        m_videoAudioDisp->initHostView(m_url);
}

// Whole seconds since the suspension, rounded down: 3900 ms gives 3. With no suspension, or a
// clock that has gone backwards, the result is 0.
qint64 DocumentSharePanel::secondsAway() const
{
    if (!m_videoPauseTime)
        return 0;
    const qint64 ms = m_now() - *m_videoPauseTime;
    return ms > 0 ? ms / 1000 : 0;
}

void DocumentSharePanel::displayDoc(const QVariantMap &slot)
{
    const SharedDocumentRecord record = SharedDocumentRecord::fromVariant(slot);
    // A record of no known type has no view: it changes nothing.
    if (record.docType != DocumentPlayType::IMAGE && record.docType != DocumentPlayType::VIDEO &&
        record.docType != DocumentPlayType::AUDIO)
        return;
    setState(record.docType);
    if (record.docType == DocumentPlayType::IMAGE) {
        // For a host, an image record switches the view but leaves the slide show's URL and zoom
        // alone.
        if (m_context.role() != AppConstants::ROLE_TYPE_HOST) {
            m_url = record.url;
            m_imgDisp->displayDoc(record.url, record.zoomFactor);
        }
    } else {
        // A saved play head takes precedence over the record's start time. With 42 saved and 3
        // seconds away, playback is placed at 45; with 0 saved and a start time of 10, at 13.
        double position = m_videoPlayHeadTime != 0 ? double(m_videoPlayHeadTime) : record.startTime;
        position += double(secondsAway());
        m_url = record.url;
        m_videoAudioDisp->displayDoc(record.url, record.paused, position);
        m_videoPlayHeadTime = 0;
    }
    m_videoPauseTime.reset();
}

// Does nothing for images. Without keepPosition the player stops and the saved position, time and
// playing flag are all forgotten, so the next record starts from its own start time.
void DocumentSharePanel::stopDocShare(bool keepPosition)
{
    if (m_state == DocumentPlayType::IMAGE || !m_videoAudioDisp)
        return;
    if (!keepPosition) {
        m_videoAudioDisp->stop();
        m_videoPlayHeadTime = 0;
        m_videoPauseTime.reset();
        m_playingAtSuspension = false;
        return;
    }
    // A second suspension (the phone put the document away, then the app
    // went to the background) keeps the first: the stopped player is at 0.
    if (m_videoPauseTime) {
        m_videoAudioDisp->stop();
        return;
    }
    // Read before the stop, which sets the player back to 0.
    m_videoPlayHeadTime = m_videoAudioDisp->playHeadTime();
    // Must also be read before the stop, or it would no longer tell a playing video from a paused
    // one.
    m_playingAtSuspension = m_videoAudioDisp->isPlaying();
    m_videoAudioDisp->stop();
    m_videoPauseTime = m_now();
}

void DocumentSharePanel::continuePlay()
{
    // Audio isn't resumed here; its saved position stays for the next displayDoc.
    if (m_state != DocumentPlayType::VIDEO || !m_videoAudioDisp)
        return;
    const qint64 position = qint64(m_videoPlayHeadTime) + secondsAway();
    // Only a video that played when it was suspended plays on: a host who had
    // paused stays paused, as every viewer does.
    if (m_playingAtSuspension) {
        // Seeks first, so that playback begins at the caught-up position.
        m_videoAudioDisp->seek(double(position));
        m_videoAudioDisp->playWithoutEvent();
    }
    m_playingAtSuspension = false;
    m_videoPlayHeadTime = 0;
}

// Only raises the event, with no URLs; stopping the player and clearing the state are left to
// others.
void DocumentSharePanel::endShare()
{
    AssetEvent e(QStringList(), AssetEvent::ASSET_REMOVE);
    EventDispatcher::dispatchEvent(this, e);
}

bool DocumentSharePanel::isPlaying() const
{
    return m_videoAudioDisp && m_videoAudioDisp->isPlaying();
}

// Gives 0 until the first video or audio share has created the player.
double DocumentSharePanel::position() const
{
    return m_videoAudioDisp ? m_videoAudioDisp->playHeadTime() : 0;
}
