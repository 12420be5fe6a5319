#pragma once

#include "broadcaster/model/MeetingType.h"

#include <QDateTime>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

#include <limits>

// One of the signed-in host's broadcasts, as the login response lists it.
// A time that the answer does not give is an invalid (null) date; a text it does not give is null.
class Meeting
{
public:
    QString title;
    QString description;
    QDateTime startTime;
    QDateTime endTime;
    QDateTime createdTime;
    QDateTime deletedTime;
    QString timeZone;
    double broadcastId = std::numeric_limits<double>::quiet_NaN();
    bool isPublicChatAllowed = false;
    bool isAttendeeListAllowed = false;
    QString broadcastScopeId;
    QString candidateToken;
    QString audienceToken;
    QString hostToken;
    int type = MeetingType::MEETING_TYPE_UNSCHEDULED;

    // An entry of "bcMeetingList"; an entry that is no object gives a meeting with no values.
    static Meeting fromJson(const QJsonValue &entry);
};

Q_DECLARE_METATYPE(Meeting)
