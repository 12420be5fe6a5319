#pragma once

#include <QString>

// One broadcast of a host, with its three role tokens.
struct MeetingRecord
{
    qint64 id = 0; // the broadcast id
    qint64 accountId = 0;
    QString title;
    QString description;
    // Epoch milliseconds; 0 means none (an unscheduled meeting has no start).
    qint64 startTime = 0;
    qint64 endTime = 0;
    qint64 createdTime = 0;
    qint64 deletedTime = 0;
    QString timeZone; // IANA name
    QString scopeId;
    bool publicChatAllowed = true;
    bool attendeeListAllowed = true;
    QString hostToken;
    QString candidateToken;
    QString audienceToken;
};
