#pragma once

#include <QStringList>

// One ordered record of what a test's fakes saw (player actions, remote
// calls), so a test can assert their order across both.
class MediaEventLog
{
public:
    void append(const QString &entry) { m_entries.append(entry); }
    const QStringList &entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    QStringList m_entries;
};
