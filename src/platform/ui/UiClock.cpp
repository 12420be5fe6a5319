/*
 * Runs all UI timers and animations from one time source, either real time with a single wake-up
 * timer or a manual time. add() and process() end in changed(), which sets the wake-up for the
 * earliest moment nextDue() finds. process() fires due timers first, then steps the animations,
 * then drops what is finished. In manual mode the wake-up stays off and advanceForTest() calls
 * process() itself.
 */
#include "platform/ui/UiClock.h"

#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <limits>

namespace {
constexpr qint64 kFrameMs = 10;
constexpr qint64 kNever = std::numeric_limits<qint64>::max();

QElapsedTimer &realClock()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}
} // namespace

UiClock *UiClock::instance()
{
    static UiClock *clock = new UiClock;
    return clock;
}

UiClock::UiClock()
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, &UiClock::process);
}

qint64 UiClock::now() const
{
    return m_manual ? m_manualNow : realClock().elapsed() + m_realOffset;
}

void UiClock::setManualForTest(bool manual)
{
    UiClock *c = instance();
    if (manual == c->m_manual)
        return;
    c->m_manual = manual;
    c->m_manualNow = 0;
    c->m_wake.stop();
    if (!manual)
        c->changed();
}

bool UiClock::isManual()
{
    return instance()->m_manual;
}

void UiClock::advanceForTest(qint64 ms)
{
    UiClock *c = instance();
    if (!c->m_manual)
        return;
    const qint64 target = c->m_manualNow + std::max<qint64>(0, ms);
    while (true) {
        // Advancing 25 ms over a 25 ms animation that starts now stops at 10, 20 and 25. Overdue
        // work leaves the time where it is.
        const qint64 next = std::min(c->nextDue(), target);
        if (next > c->m_manualNow)
            c->m_manualNow = next;
        c->process();
        // Handlers may add work due by the target, which takes another round before returning.
        if (c->m_manualNow >= target && c->nextDue() > target)
            break;
    }
}

void UiClock::add(UiTimer *timer)
{
    if (!m_timers.contains(timer))
        m_timers.append(timer);
    // Needed for a listed timer too, as its deadline may have moved.
    changed();
}

void UiClock::add(UiAnimation *animation)
{
    if (!m_animations.contains(animation))
        m_animations.append(animation);
    changed();
}

qint64 UiClock::nextDue() const
{
    qint64 next = kNever;
    for (const QPointer<UiTimer> &t : m_timers)
        if (t && t->isActive())
            next = std::min(next, t->m_deadline);
    // A waiting animation is due at its start, a running one a frame from now or at its end if
    // sooner: start 100, duration 25, now 118 gives 125, not 128.
    for (const QPointer<UiAnimation> &a : m_animations)
        if (a && a->isRunning())
            next = std::min(next,
                            std::min(a->m_startAt + a->m_duration, std::max(a->m_startAt, now() + kFrameMs)));
    return next;
}

void UiClock::changed()
{
    if (m_manual)
        return;
    const qint64 next = nextDue();
    if (next == kNever) {
        m_wake.stop();
        return;
    }
    // Overdue work wakes at once. A wake-up cut short by the upper limit finds nothing due, and
    // process() sets the next one.
    m_wake.start(int(std::clamp<qint64>(next - now(), 0, 1000000)));
}

void UiClock::process()
{
    const qint64 t = now();
    // Timers in deadline order; one that a handler starts again waits for its new deadline.
    while (true) {
        UiTimer *due = nullptr;
        for (const QPointer<UiTimer> &timer : std::as_const(m_timers))
            if (timer && timer->isActive() && timer->m_deadline <= t &&
                (!due || timer->m_deadline < due->m_deadline))
                due = timer;
        if (!due)
            break;
        due->fire();
    }
    // Iterates over a copy because a completion may call animate() and so append to m_animations.
    const QList<QPointer<UiAnimation>> animations = m_animations;
    for (const QPointer<UiAnimation> &a : animations)
        if (a && a->isRunning())
            a->step(t);
    // Null entries go first, since the predicates below dereference each pointer.
    m_timers.removeAll(nullptr);
    m_animations.removeAll(nullptr);
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [](const QPointer<UiTimer> &x) { return !x->isActive(); }),
                   m_timers.end());
    m_animations.erase(std::remove_if(m_animations.begin(), m_animations.end(),
                                      [](const QPointer<UiAnimation> &x) { return !x->isRunning(); }),
                       m_animations.end());
    changed();
}
