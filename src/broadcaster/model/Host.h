#pragma once

#include "broadcaster/model/Meeting.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <limits>
#include <optional>

// The signed-in host with his meetings, filled from the login response.
// Only the meeting list announces its changes.
class Host : public QObject
{
    Q_OBJECT
public:
    explicit Host(QObject *parent = nullptr);

    double userId = std::numeric_limits<double>::quiet_NaN();
    QString userName;
    QString firstName;
    QString lastName;
    QString displayName;
    QString loginToken;

    // None (std::nullopt) stands for a login response without meetings.
    const std::optional<QList<Meeting>> &meetingList() const { return m_meetingList; }
    void setMeetingList(const std::optional<QList<Meeting>> &meetings);

    // "bcMeetingList": one meeting per entry in order; none when it is missing, no array or empty.
    static std::optional<QList<Meeting>> meetingsFromJson(const QJsonValue &list);
    // A new record from a login response.
    static Host *fromLoginResponse(const QJsonObject &response, QObject *parent = nullptr);

signals:
    void meetingListChanged();
    void propertyChange(const QString &name, const QVariant &oldValue, const QVariant &newValue);

private:
    std::optional<QList<Meeting>> m_meetingList = QList<Meeting>();
};
