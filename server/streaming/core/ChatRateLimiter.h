#pragma once

#include "core/ServerClock.h"

// A token bucket: a burst of messages, then a steady rate.
class ChatRateLimiter
{
public:
    ChatRateLimiter(const ServerClock *clock, int burst, double perSecond);

    // True when a message may go now; takes its token.
    bool tryTake();

private:
    const ServerClock *m_clock;
    double m_burst;
    double m_perMs;
    double m_tokens;
    qint64 m_last;
};
