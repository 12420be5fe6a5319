/*
 * Measures milliseconds from the first nowMs() call, on one timer shared by all instances.
 */
#include "core/ServerClock.h"

#include <QElapsedTimer>

qint64 ServerClock::nowMs() const
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

ServerClock *ServerClock::system()
{
    static ServerClock clock;
    return &clock;
}
