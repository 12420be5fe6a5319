#pragma once

#include "core/SessionChecker.h"

#include <QHash>

// A fixed table of sessions, read from a JSON file (token -> session answer).
// For tests and demos only.
class StaticSessionChecker : public SessionChecker
{
    Q_OBJECT
public:
    explicit StaticSessionChecker(QObject *parent = nullptr);

    // False (with *error) when the file cannot be read or is not such a table.
    bool loadFile(const QString &path, QString *error);
    void insert(const QString &token, const SessionInfo &info);
    void check(const QString &token, Done done) override;

private:
    QHash<QString, SessionInfo> m_sessions;
};
