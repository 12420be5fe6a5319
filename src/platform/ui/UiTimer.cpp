/*
 * Keeps a deadline on the UiClock's time scale and registers with that clock on every start;
 * firing settles the timer's state before telling its listeners.
 */
#include "platform/ui/UiTimer.h"

#include "platform/ui/UiClock.h"

#include <QPointer>

UiTimer::UiTimer(QObject *parent) : QObject(parent) {}

void UiTimer::start(int ms)
{
    m_interval = ms;
    m_active = true;
    m_deadline = UiClock::instance()->now() + std::max(0, ms);
    UiClock::instance()->add(this);
}

void UiTimer::fire()
{
    // Done before the emit, because a slot may restart, stop or delete the timer.
    if (m_singleShot)
        m_active = false;
    else
        m_deadline += std::max(1, m_interval);
    emit timeout();
}

UiTimer *UiTimer::singleShot(int ms, QObject *context, std::function<void()> fn)
{
    auto *t = new UiTimer(context);
    connect(t, &UiTimer::timeout, t, [t, fn = std::move(fn)] {
        QPointer<UiTimer> self(t);
        fn(); // may delete the context, and the timer with it
        if (self)
            self->deleteLater();
    });
    t->start(ms);
    return t;
}
