/*
 * Each key gets a window that opens at its first counted failure and blocks the key, once full,
 * until the window ends.
 */
#include "web/core/SignInLimiter.h"

qint64 SignInLimiter::blockedFor(const QString &key, qint64 nowMs) const
{
    if (m_limit <= 0)
        return 0;
    const auto it = m_windows.constFind(key);
    if (it == m_windows.constEnd() || it->failures < m_limit)
        return 0;
    // With a 60000 ms window opened at 1000, a full key asked about at 21000 has 40000 ms left.
    const qint64 left = it->startMs + m_windowMs - nowMs;
    return left > 0 ? left : 0;
}

void SignInLimiter::addFailure(const QString &key, qint64 nowMs)
{
    if (m_limit <= 0)
        return;
    // Sweeping comes first because erasing may invalidate the reference taken next.
    dropExpired(nowMs);
    Window &w = m_windows[key];
    // A count refunded to zero also opens a new window.
    if (w.failures == 0 || nowMs - w.startMs >= m_windowMs) {
        w.startMs = nowMs;
        w.failures = 0;
    }
    ++w.failures;
}

void SignInLimiter::refund(const QString &key)
{
    const auto it = m_windows.find(key);
    if (it != m_windows.end() && it->failures > 0)
        --it->failures;
}

void SignInLimiter::dropExpired(qint64 nowMs)
{
    // At most once a window, so that counting stays cheap however many keys there are.
    if (nowMs - m_lastSweepMs < m_windowMs)
        return;
    m_lastSweepMs = nowMs;
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (nowMs - it->startMs >= m_windowMs)
            it = m_windows.erase(it);
        else
            ++it;
    }
}
