#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// One participant of the broadcast, made from an attendee entry of "user_map". Every change of
// a field is announced by its own signal and by propertyChange.
class Attendee : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(int roleId READ roleId WRITE setRoleId NOTIFY roleIdChanged)
    Q_PROPERTY(bool enableChat READ enableChat WRITE setEnableChat NOTIFY enableChatChanged)
public:
    explicit Attendee(QObject *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QString id() const { return m_id; }
    void setId(const QString &id);
    int roleId() const { return m_roleId; }
    void setRoleId(int roleId);
    bool enableChat() const { return m_enableChat; }
    void setEnableChat(bool enableChat);

    // "host" and "candidate" in any letter case give 1 and 2; anything else, or none, 3.
    static int roleIdFromUserType(const QVariant &userType);
    // Host 1 and candidate 2; every other id is an audience member.
    static bool isAudienceRole(int roleId) { return roleId != 1 && roleId != 2; }

signals:
    void nameChanged();
    void idChanged();
    void roleIdChanged();
    void enableChatChanged();
    void propertyChange(const QString &name, const QVariant &oldValue, const QVariant &newValue);

private:
    QString m_name;
    QString m_id;
    int m_roleId = 3;
    bool m_enableChat = true;
};
