#pragma once

#include <QHash>
#include <QString>

// Counts failed sign-ins per key (an account name, a client address) in fixed windows, in memory.
// Only failures that cost a password check are counted, so keys grow no faster than checks run.
class SignInLimiter
{
public:
    // `limit` failures per `windowMs`; a limit of 0 or less never refuses.
    SignInLimiter(int limit = 10, qint64 windowMs = 60000) : m_limit(limit), m_windowMs(windowMs) {}

    // Milliseconds until `key` may try again; 0 when it may now.
    qint64 blockedFor(const QString &key, qint64 nowMs) const;
    // Counted when a check starts, so that checks running at once cannot pass the limit together;
    // a check that succeeds gives its count back.
    void addFailure(const QString &key, qint64 nowMs);
    void refund(const QString &key);
    int size() const { return int(m_windows.size()); }

private:
    struct Window
    {
        qint64 startMs = 0;
        int failures = 0;
    };
    void dropExpired(qint64 nowMs);

    int m_limit;
    qint64 m_windowMs;
    QHash<QString, Window> m_windows;
    qint64 m_lastSweepMs = 0;
};
