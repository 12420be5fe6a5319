#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QPointer>

#include <functional>

// A property animation on the UiClock: moves a numeric property (declared or
// dynamic) of a target from its value when the animation starts (after the
// delay) to a goal, with an easing curve. A newer animation of the same
// property of the same target takes over at once; the older one stops and
// never runs its completion. Owned by the target, so it ends with it.
class UiAnimation : public QObject
{
    Q_OBJECT
public:
    static UiAnimation *animate(QObject *target, const QByteArray &property, double to, int durationMs,
                                int delayMs = 0, const QEasingCurve &easing = QEasingCurve::OutQuad,
                                std::function<void()> onComplete = {});
    // Sets the property at once, taking over from any animation of it.
    static void set(QObject *target, const QByteArray &property, double value);
    // The animation of that property now pending or running, if any.
    static UiAnimation *running(QObject *target, const QByteArray &property);

    bool isRunning() const { return m_running; }
    // Stops without completion.
    void stop();
    QEasingCurve easing() const { return m_easing; }
    int duration() const { return int(m_duration); }
    int delay() const { return m_delay; }
    double goal() const { return m_to; }

signals:
    void finished();

private:
    friend class UiClock;
    UiAnimation(QObject *target, const QByteArray &property);
    void step(qint64 now);

    QPointer<QObject> m_target;
    QByteArray m_property;
    double m_from = 0;
    double m_to = 0;
    bool m_running = false;
    bool m_started = false;
    qint64 m_startAt = 0;
    qint64 m_duration = 0;
    int m_delay = 0;
    QEasingCurve m_easing;
    std::function<void()> m_onComplete;
};
