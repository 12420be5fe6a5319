#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// What the web service says about one session token.
struct SessionInfo
{
    int role = 0; // 1 host, 2 candidate, 3 audience
    QString scopeId;
    QString broadcastId;
    int attendeeLimit = 0;
    bool allowPublicChats = false;
    bool allowPublicAttendeeList = false;
    QString hostDisplayName;
    QString hostStreamId; // the one stream id the host connects with

    // A stream id: 1 to 128 of A-Za-z0-9 _ . -
    static bool isValidStreamId(const QString &id);

    // Strict: every field present with its JSON type, the role 1 to 3, a
    // non-empty scope and a valid host stream id; anything else is no session.
    static std::optional<SessionInfo> fromJson(const QJsonObject &o);

    // A token is 96 decimal digits.
    static bool isValidToken(const QString &token);
    // The token of a session URL: its last path segment, when it is a valid token.
    static QString tokenFromSessionUrl(const QString &url);
};
