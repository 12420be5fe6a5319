/*
 * Validates what comes from outside about a session: the JSON answer, stream ids, tokens and
 * session URLs. Parsing is all or nothing, so a caller gets either a complete SessionInfo or none.
 */
#include "core/SessionInfo.h"

#include <QRegularExpression>
#include <QUrl>
#include <cmath>

std::optional<SessionInfo> SessionInfo::fromJson(const QJsonObject &o)
{
    const QJsonValue role = o.value("role");
    const QJsonValue scope = o.value("scopeId");
    const QJsonValue broadcast = o.value("broadcastId");
    const QJsonValue limit = o.value("attendeeLimit");
    const QJsonValue chats = o.value("allowPublicChats");
    const QJsonValue list = o.value("allowPublicAttendeeList");
    const QJsonValue host = o.value("hostDisplayName");
    const QJsonValue hostStream = o.value("hostStreamId");
    // A missing key reads as undefined, which fails its type test just as a wrong type does.
    if (!role.isDouble() || !scope.isString() || !broadcast.isString() || !limit.isDouble() ||
        !chats.isBool() || !list.isBool() || !host.isString() || !hostStream.isString())
        return std::nullopt;
    const double r = role.toDouble();
    const double l = limit.toDouble();
    // JSON numbers arrive as doubles, so 2.5 is refused here instead of being cut to 2, and the
    // range test keeps the int casts below in range.
    if (r != std::floor(r) || r < 1 || r > 3 || l != std::floor(l) || l < 0 || l > 1e6)
        return std::nullopt;
    if (scope.toString().isEmpty() || !isValidStreamId(hostStream.toString()))
        return std::nullopt;
    SessionInfo s;
    s.role = int(r);
    s.scopeId = scope.toString();
    s.broadcastId = broadcast.toString();
    s.attendeeLimit = int(l);
    s.allowPublicChats = chats.toBool();
    s.allowPublicAttendeeList = list.toBool();
    s.hostDisplayName = host.toString();
    s.hostStreamId = hostStream.toString();
    return s;
}

bool SessionInfo::isValidStreamId(const QString &id)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_.\\-]{1,128}$"));
    return re.match(id).hasMatch();
}

bool SessionInfo::isValidToken(const QString &token)
{
    if (token.size() != 96)
        return false;
    for (const QChar c : token) {
        // QChar::isDigit would also accept digits of other scripts.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString SessionInfo::tokenFromSessionUrl(const QString &url)
{
    const QUrl u(url, QUrl::StrictMode);
    QString path = u.isValid() ? u.path() : url;
    while (path.endsWith('/'))
        path.chop(1);
    // Without a slash lastIndexOf gives -1, so mid(0) takes the whole text and a bare token works
    // too.
    const QString last = path.mid(path.lastIndexOf('/') + 1);
    return isValidToken(last) ? last : QString();
}
