#pragma once

#include <QtGlobal>

// Milliseconds for time-outs, rates and play positions. Tests replace it with
// a clock they move by hand.
class ServerClock
{
public:
    virtual ~ServerClock() = default;
    virtual qint64 nowMs() const;

    static ServerClock *system();
};
