/*
 * Answers session checks from a table in memory, filled by loadFile or insert. One bad entry fails
 * the whole load, but entries read before it stay in the table.
 */
#include "core/StaticSessionChecker.h"

#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>

StaticSessionChecker::StaticSessionChecker(QObject *parent) : SessionChecker(parent) {}

bool StaticSessionChecker::loadFile(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    QJsonParseError pe;
    // At most 16 MiB are read; JSON cut off there fails to parse and is reported as not an object.
    const QJsonDocument doc = QJsonDocument::fromJson(f.read(16 * 1024 * 1024), &pe);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1 is not a JSON object").arg(path);
        return false;
    }
    const QJsonObject table = doc.object();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const auto info = it.value().isObject() ? SessionInfo::fromJson(it.value().toObject()) : std::nullopt;
        if (!SessionInfo::isValidToken(it.key()) || !info) {
            *error = QStringLiteral("%1 holds an entry that is no session").arg(path);
            return false;
        }
        m_sessions.insert(it.key(), *info);
    }
    return true;
}

// Unlike loadFile this does not validate the token; an existing entry is replaced.
void StaticSessionChecker::insert(const QString &token, const SessionInfo &info)
{
    m_sessions.insert(token, info);
}

void StaticSessionChecker::check(const QString &token, Done done)
{
    std::optional<SessionInfo> answer;
    if (m_sessions.contains(token))
        answer = m_sessions.value(token);
    // The answer is looked up now but delivered through the event loop, as SessionChecker
    // promises. With this as context, the callback is dropped if the checker is destroyed first.
    QTimer::singleShot(0, this, [done = std::move(done), answer] { done(answer); });
}
