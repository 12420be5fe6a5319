/*
 * Tokens are counted lazily: tryTake() first credits the time since the last refill, then spends
 * one token.
 */
#include "core/ChatRateLimiter.h"

#include <algorithm>

ChatRateLimiter::ChatRateLimiter(const ServerClock *clock, int burst, double perSecond)
    : m_clock(clock), m_burst(std::max(1, burst)), m_perMs(std::max(0.0, perSecond) / 1000.0),
      m_tokens(m_burst), m_last(clock->nowMs())
{
}

bool ChatRateLimiter::tryTake()
{
    const qint64 now = m_clock->nowMs();
    if (now > m_last) {
        // At 2 per second, 500 ms adds one token.
        m_tokens = std::min(m_burst, m_tokens + double(now - m_last) * m_perMs);
        m_last = now;
    }
    if (m_tokens < 1.0)
        return false;
    m_tokens -= 1.0;
    return true;
}
