#pragma once

#include "broadcaster/model/StandByCountdown.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>

class AssetImage;
class BroadcasterConfig;
class QLabel;
class TimeBox;
class UiTimer;

// Where the host's video will be until he is on air: the broadcast title,
// "Scheduled for: " with the start time, and a countdown in days, hours,
// minutes and seconds, refreshed by one 1000 ms timer.
class BroadcastStandByPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TICK_MS = 1000;
    static inline const QString SCHEDULED_FOR = QStringLiteral("Scheduled for: ");

    // config: the record read at each init (the application's unless given).
    explicit BroadcastStandByPanel(QWidget *parent = nullptr, BroadcasterConfig *config = nullptr);

    QLabel *standbyTitle() const { return m_standbyTitle; }
    QLabel *scheduleTime() const { return m_scheduleTime; }
    TimeBox *days() const { return m_days; }
    TimeBox *hours() const { return m_hours; }
    TimeBox *mins() const { return m_mins; }
    TimeBox *secs() const { return m_secs; }
    QWidget *spacer() const { return m_spacer; }
    const AssetImage *imgCls_1() const { return m_imgCls_1; }

    // (Re)starts: title, start time, the countdown with at most one timer, the device's state.
    void init(QObject *event = nullptr);
    void stopTimer();
    bool isTimerRunning() const;
    QString currentState() const { return m_state; }

    // The wall clock in epoch milliseconds unless set.
    void setClockForTest(std::function<qint64()> now) { m_countdown.setClock(std::move(now)); }
    int timerStarts() const { return m_timerStarts; }
    // Countdown steps taken by the timer so far.
    int ticks() const { return m_ticks; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setFormattedTime();
    void applyState();
    BroadcasterConfig *config() const;

    QPointer<BroadcasterConfig> m_config;
    QLabel *m_standbyTitle;
    QLabel *m_scheduleTime;
    QLabel *m_picture;
    TimeBox *m_days;
    TimeBox *m_hours;
    TimeBox *m_mins;
    TimeBox *m_secs;
    QWidget *m_spacer;
    QWidget *m_boxes;
    const AssetImage *m_imgCls_1;
    UiTimer *_timer = nullptr;
    QDateTime _localStartTime;
    StandByCountdown m_countdown;
    QString m_state = QStringLiteral("normal");
    int m_timerStarts = 0;
    int m_ticks = 0;
};
