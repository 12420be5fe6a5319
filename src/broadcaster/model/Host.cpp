/*
 * Builds the host record from a login response and announces later changes of its meeting list.
 * The difference between no list and an empty one survives the way into propertyChange: no list
 * becomes an invalid QVariant, an empty list an empty QVariantList.
 */
#include "broadcaster/model/Host.h"

#include "broadcaster/util/JsonConversion.h"

#include <QJsonArray>

namespace {
QVariant asVariant(const std::optional<QList<Meeting>> &meetings)
{
    if (!meetings)
        return QVariant();
    QVariantList list;
    for (const Meeting &m : *meetings)
        list.append(QVariant::fromValue(m));
    return list;
}
} // namespace

Host::Host(QObject *parent) : QObject(parent) {}

void Host::setMeetingList(const std::optional<QList<Meeting>> &meetings)
{
    // Copied before the assignment because propertyChange reports the old value too. The lists are
    // not compared, so setting an equal one is announced as well.
    const std::optional<QList<Meeting>> old = m_meetingList;
    m_meetingList = meetings;
    emit meetingListChanged();
    // Converting both lists entry by entry is only worth it when someone is connected.
    if (receivers(SIGNAL(propertyChange(QString, QVariant, QVariant))) > 0)
        emit propertyChange(QStringLiteral("meetingList"), asVariant(old), asVariant(m_meetingList));
}

std::optional<QList<Meeting>> Host::meetingsFromJson(const QJsonValue &list)
{
    if (!list.isArray() || list.toArray().isEmpty())
        return std::nullopt;
    QList<Meeting> meetings;
    // No entry is skipped, so the result is as long as the array.
    for (const QJsonValue &entry : list.toArray())
        meetings.append(Meeting::fromJson(entry));
    return meetings;
}

Host *Host::fromLoginResponse(const QJsonObject &response, QObject *parent)
{
    auto *host = new Host(parent);
    host->userId = JsonConversion::number(response.value(QStringLiteral("userId")));
    host->userName = JsonConversion::text(response.value(QStringLiteral("name")));
    host->firstName = JsonConversion::text(response.value(QStringLiteral("firstName")));
    host->lastName = JsonConversion::text(response.value(QStringLiteral("lastName")));
    host->displayName = JsonConversion::text(response.value(QStringLiteral("displayName")));
    host->loginToken = JsonConversion::text(response.value(QStringLiteral("token")));
    // Written directly rather than through setMeetingList: nobody can be connected to the new
    // object yet. Without a parent, the caller owns it.
    host->m_meetingList = meetingsFromJson(response.value(QStringLiteral("bcMeetingList")));
    return host;
}
