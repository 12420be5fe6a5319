/*
 * Holds one participant's fields and announces their changes. Each setter ignores an equal value,
 * stores the new one, then emits the field's own signal followed by propertyChange with old and
 * new value. Listeners therefore read the new value from the getter in either signal.
 */
#include "broadcaster/model/Attendee.h"

#include "broadcaster/AppConstants.h"

Attendee::Attendee(QObject *parent) : QObject(parent), m_id(AppConstants::INVALID_CLIENT_ID) {}

void Attendee::setName(const QString &name)
{
    if (name == m_name)
        return;
    const QString old = m_name;
    m_name = name;
    emit nameChanged();
    emit propertyChange(QStringLiteral("name"), old, name);
}

void Attendee::setId(const QString &id)
{
    if (id == m_id)
        return;
    const QString old = m_id;
    m_id = id;
    emit idChanged();
    emit propertyChange(QStringLiteral("id"), old, id);
}

void Attendee::setRoleId(int roleId)
{
    if (roleId == m_roleId)
        return;
    const int old = m_roleId;
    m_roleId = roleId;
    emit roleIdChanged();
    emit propertyChange(QStringLiteral("roleId"), old, roleId);
}

void Attendee::setEnableChat(bool enableChat)
{
    if (enableChat == m_enableChat)
        return;
    // The old value is not saved because a bool that differs must have been the opposite.
    m_enableChat = enableChat;
    emit enableChatChanged();
    emit propertyChange(QStringLiteral("enableChat"), !enableChat, enableChat);
}

int Attendee::roleIdFromUserType(const QVariant &userType)
{
    // Lower-casing makes "Host" match; a missing value turns into empty text and falls through to
    // audience.
    const QString role = userType.toString().toLower();
    if (role == AppConstants::VIEW_STATE_HOST)
        return AppConstants::ROLE_TYPE_HOST;
    if (role == AppConstants::VIEW_STATE_CANDIDATE)
        return AppConstants::ROLE_TYPE_CANDIDATE;
    return AppConstants::ROLE_TYPE_AUDIENCE;
}
