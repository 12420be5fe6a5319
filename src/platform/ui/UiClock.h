#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class UiTimer;
class UiAnimation;

// The clock of UI timers and property animations. It follows real time, or,
// for tests, a manual time that only advanceForTest() moves: timers then fire
// and animations step in time order, with no waiting.
class UiClock : public QObject
{
    Q_OBJECT
public:
    static UiClock *instance();

    qint64 now() const;

    // Manual time starts at 0; leaving manual mode returns to real time.
    static void setManualForTest(bool manual);
    static bool isManual();
    // Moves manual time forward, firing every timer that falls due and
    // stepping animations (at most 10 ms apart) on the way.
    static void advanceForTest(qint64 ms);

private:
    friend class UiTimer;
    friend class UiAnimation;
    UiClock();

    void add(UiTimer *timer);
    void add(UiAnimation *animation);
    void changed();
    void process();
    qint64 nextDue() const;

    bool m_manual = false;
    qint64 m_manualNow = 0;
    qint64 m_realOffset = 0;
    QList<QPointer<UiTimer>> m_timers;
    QList<QPointer<UiAnimation>> m_animations;
    QTimer m_wake;
};
