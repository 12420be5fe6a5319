/*
 * Offers elapsed time counted from the first nowMs call, unaffected by changes of the system
 * clock, and separately the wall time.
 */
#include "platform/media/MediaClock.h"

#include <QDateTime>
#include <QElapsedTimer>

qint64 MediaClock::nowMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

qint64 MediaClock::wallMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}
