/*
 * Moves one property of one object towards a goal each time UiClock calls step(). animate() first
 * stops the animation that holds the same property, then lists the new one in a shared registry,
 * where running() finds it, and hands it to the clock. An animation leaves the registry by stop()
 * or by reaching its goal, and is deleted later from the event loop; until then m_running keeps it
 * from being found or stepped.
 */
#include "platform/ui/UiAnimation.h"

#include "platform/ui/UiClock.h"

#include <QVariant>

#include <algorithm>

namespace {
// The animation that owns each target's property.
QList<QPointer<UiAnimation>> &registry()
{
    static QList<QPointer<UiAnimation>> list;
    return list;
}
} // namespace

UiAnimation::UiAnimation(QObject *target, const QByteArray &property)
    : QObject(target), m_target(target), m_property(property)
{
}

UiAnimation *UiAnimation::running(QObject *target, const QByteArray &property)
{
    for (const QPointer<UiAnimation> &a : registry())
        if (a && a->m_running && a->m_target == target && a->m_property == property)
            return a;
    return nullptr;
}

UiAnimation *UiAnimation::animate(QObject *target, const QByteArray &property, double to, int durationMs,
                                  int delayMs, const QEasingCurve &easing, std::function<void()> onComplete)
{
    if (!target)
        return nullptr;
    if (UiAnimation *old = running(target, property))
        old->stop();
    auto *a = new UiAnimation(target, property);
    a->m_to = to;
    a->m_duration = std::max(0, durationMs);
    a->m_delay = std::max(0, delayMs);
    a->m_easing = easing;
    a->m_onComplete = std::move(onComplete);
    a->m_running = true;
    a->m_startAt = UiClock::instance()->now() + a->m_delay;
    registry().removeAll(nullptr);
    registry().append(a);
    UiClock::instance()->add(a);
    return a;
}

void UiAnimation::set(QObject *target, const QByteArray &property, double value)
{
    if (!target)
        return;
    // An animation left running would overwrite the value at its next step.
    if (UiAnimation *old = running(target, property))
        old->stop();
    target->setProperty(property.constData(), value);
}

void UiAnimation::stop()
{
    if (!m_running)
        return;
    m_running = false;
    registry().removeAll(this);
    deleteLater();
}

void UiAnimation::step(qint64 now)
{
    if (!m_running || now < m_startAt)
        return;
    if (!m_target) {
        stop();
        return;
    }
    if (!m_started) {
        m_started = true;
        // Read at the first step after the delay, so changes made to the property while waiting
        // count.
        m_from = m_target->property(m_property.constData()).toDouble();
    }
    // 50 ms into a 200 ms run gives 0.25, which OutQuad turns into 0.4375: from 0 to 10 the
    // property is then 4.375. A zero duration goes straight to the goal.
    const double progress =
        m_duration > 0 ? std::clamp(double(now - m_startAt) / double(m_duration), 0.0, 1.0) : 1.0;
    m_target->setProperty(m_property.constData(),
                          m_from + (m_to - m_from) * m_easing.valueForProgress(progress));
    if (progress < 1.0)
        return;
    m_running = false;
    registry().removeAll(this);
    deleteLater();
    // The completion may delete the target, and this animation with it.
    const std::function<void()> done = std::move(m_onComplete);
    // A finished() handler that deletes the target deletes this child too; the completion is then
    // dropped.
    QPointer<UiAnimation> self(this);
    emit finished();
    if (self && done)
        done();
}
