#pragma once

#include "broadcaster/model/Meeting.h"
#include "platform/ui/PopUpContainer.h"

#include <QTimeZone>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class SkinnableButton;
class ViewStates;

// Full-screen details of one meeting with a join and a cancel button. Join closes the pop-up and
// raises "join broadcast" on it with the meeting shown; cancel only closes it.
class MeetingInfoPopUp : public PopUpContainer
{
    Q_OBJECT
public:
    static const QString SCHEDULED_MEETING_TYPE;
    static const QString UNSCHEDULED_MEETING_TYPE;
    static constexpr int TITLE_CUTOFF = 50;
    static constexpr int DESCRIPTION_CUTOFF = 500;

    explicit MeetingInfoPopUp(QWidget *parent = nullptr);

    // Fills every part from the meeting; an absent meeting changes nothing.
    void setMeeting(const std::optional<Meeting> &meeting);
    const std::optional<Meeting> &shownMeeting() const { return m_meeting; }

    // A text longer than limit becomes its first limit units and "...".
    static QString formatString(const QString &text, int limit);
    // "HH:mm:ss GMT+hhmm" of the instant in the zone, the offset being the zone's at that instant.
    static QString formatTime(const QDateTime &instant, const QTimeZone &zone);

    // The device's time zone; tests fix it.
    static QTimeZone deviceTimeZone();
    static void setTimeZoneForTest(const std::optional<QTimeZone> &zone);

    QLabel *meetingTitle = nullptr;
    QLabel *description = nullptr;
    QLabel *meetingType = nullptr;
    QWidget *timeBlock = nullptr;
    QLabel *meetingTime = nullptr;
    SkinnableButton *joinButton = nullptr;
    SkinnableButton *cancelButton = nullptr;
    ViewStates *viewStates = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyState();
    void joinClicked();

    std::optional<Meeting> m_meeting;
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_timeCaption = nullptr;
    QPixmap m_background;
};
