#pragma once

#include "broadcaster/util/MeetingContext.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class SlideShowPanel;
class VideoPlayPanel;

// Shows the shared document inside the main stream panel: the slide show in
// state "image", the video panel in "video" (initial) and "audio". Each child
// is made the first time its state is entered and kept for later shares.
class DocumentSharePanel : public QWidget
{
    Q_OBJECT
    // Read-only, for tests that drive a separate app process.
    Q_PROPERTY(QString playType READ currentState)
    Q_PROPERTY(QString shownUrl READ shownUrl)
public:
    explicit DocumentSharePanel(QWidget *parent = nullptr);

    // The context is the application's unless set before the first entry.
    void setContext(const MeetingContext &context) { m_context = context; }
    const MeetingContext &context() const { return m_context; }

    // The play type of a MIME type; a type not in the table is "image".
    static QString playTypeOf(const QString &mimeType);

    void initHostView(const QStringList &urls, const QString &mimeType);
    void displayDoc(const QVariantMap &record);
    void stopDocShare(bool keepPosition = false);
    void continuePlay();
    // Ends the share as the players' close does: raises "asset" with code 4.
    void endShare();

    QString currentState() const { return m_state; }
    QString shownUrl() const { return m_url; }
    bool isPlaying() const;
    // The video's position in seconds.
    double position() const;
    SlideShowPanel *imgDisp() const { return m_imgDisp; }
    VideoPlayPanel *videoAudioDisp() const { return m_videoAudioDisp; }
    int rememberedPlayHead() const { return m_videoPlayHeadTime; }
    bool isPauseTimeSet() const { return m_videoPauseTime.has_value(); }
    // Milliseconds for the time spent away; the wall clock unless set.
    void setClockForTest(std::function<qint64()> now) { m_now = std::move(now); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setState(const QString &state);
    void ensureChild();
    qint64 secondsAway() const;

    MeetingContext m_context;
    QString m_state = QStringLiteral("video");
    QString m_url;
    SlideShowPanel *m_imgDisp = nullptr;
    VideoPlayPanel *m_videoAudioDisp = nullptr;
    bool m_initialized = false;
    std::optional<qint64> m_videoPauseTime;
    int m_videoPlayHeadTime = 0;
    bool m_playingAtSuspension = false;
    std::function<qint64()> m_now;
};
