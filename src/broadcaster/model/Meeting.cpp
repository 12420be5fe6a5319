/*
 * Turns one JSON entry of the meeting list into a Meeting value. Each member is looked up by its
 * own key and passed through a converter for text, number or boolean, and the four times go
 * through a further step from milliseconds to a date.
 */
#include "broadcaster/model/Meeting.h"

#include "broadcaster/util/DateConversion.h"
#include "broadcaster/util/JsonConversion.h"

#include <QJsonObject>

namespace {
// Times arrive as a JSON number of milliseconds, so the value is read as a number first and only
// then made a date.
QDateTime dateOf(const QJsonValue &value)
{
    return DateConversion::fromMilliseconds(JsonConversion::number(value));
}
} // namespace

Meeting Meeting::fromJson(const QJsonValue &entry)
{
    // toObject() gives an empty object for anything that is not one, so every lookup below then
    // yields an undefined value instead of failing.
    const QJsonObject o = entry.toObject();
    Meeting m;
    m.title = JsonConversion::text(o.value(QStringLiteral("title")));
    m.description = JsonConversion::text(o.value(QStringLiteral("description")));
    m.startTime = dateOf(o.value(QStringLiteral("startTime")));
    m.endTime = dateOf(o.value(QStringLiteral("endTime")));
    // The key here is "createdDate", unlike the member's name and the other time keys.
    m.createdTime = dateOf(o.value(QStringLiteral("createdDate")));
    m.deletedTime = dateOf(o.value(QStringLiteral("deletedTime")));
    m.timeZone = JsonConversion::text(o.value(QStringLiteral("timeZone")));
    m.broadcastId = JsonConversion::number(o.value(QStringLiteral("broadcastId")));
    m.isPublicChatAllowed = JsonConversion::boolean(o.value(QStringLiteral("publicChatAllowed")));
    m.isAttendeeListAllowed = JsonConversion::boolean(o.value(QStringLiteral("attendeeListAllowed")));
    m.broadcastScopeId = JsonConversion::text(o.value(QStringLiteral("broadcastScopeId")));
    m.candidateToken = JsonConversion::text(o.value(QStringLiteral("candidateToken")));
    m.audienceToken = JsonConversion::text(o.value(QStringLiteral("audienceToken")));
    m.hostToken = JsonConversion::text(o.value(QStringLiteral("hostToken")));
    // type is not read from the entry and keeps its default, MEETING_TYPE_UNSCHEDULED.
    return m;
}
