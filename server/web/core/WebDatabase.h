#pragma once

#include "web/core/AccountRecord.h"
#include "web/core/DocumentRecord.h"
#include "web/core/MeetingRecord.h"

#include <QList>
#include <QString>
#include <optional>

// The service's SQLite store. Every query is prepared with bound values.
class WebDatabase
{
public:
    WebDatabase();
    ~WebDatabase();
    WebDatabase(const WebDatabase &) = delete;
    WebDatabase &operator=(const WebDatabase &) = delete;

    // Opens (creating when absent, readable by its owner only) and migrates the file.
    bool open(const QString &file, QString *error);
    QString lastError() const { return m_error; }

    bool isEmpty() const;

    std::optional<qint64> addAccount(const AccountRecord &account);
    std::optional<AccountRecord> accountById(qint64 id) const;
    std::optional<AccountRecord> accountByName(const QString &name) const;

    bool addLoginToken(const QString &tokenHash, qint64 accountId, qint64 expiresAtMs);
    // The account of an unexpired login token.
    std::optional<AccountRecord> accountByLoginToken(const QString &tokenHash, qint64 nowMs) const;
    void removeExpiredLoginTokens(qint64 nowMs);

    std::optional<qint64> addMeeting(const MeetingRecord &meeting);
    // Meetings marked deleted are left out of these three: they no longer exist for any client.
    QList<MeetingRecord> meetingsOf(qint64 accountId) const;
    // The meeting holding `token` in any role, with that role (1 host, 2 candidate, 3 audience).
    std::optional<MeetingRecord> meetingByToken(const QString &token, int *role) const;
    std::optional<MeetingRecord> meetingByScope(qint64 accountId, const QString &scopeId) const;
    enum class MeetingFlag
    {
        PublicChats,
        AttendeeList
    };
    bool setMeetingFlag(qint64 meetingId, MeetingFlag flag, bool value);

    std::optional<qint64> addDocument(const DocumentRecord &document);
    QList<DocumentRecord> documentsOf(qint64 accountId) const;

private:
    bool migrate();
    QString m_connection;
    QString m_error;
};
