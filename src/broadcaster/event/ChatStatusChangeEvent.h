#pragma once

#include "broadcaster/AppConstants.h"
#include "platform/ui/UiEvent.h"

// A flip in a chat cell of the attendee grid: the participant's new chat permission.
class ChatStatusChangeEvent : public UiEvent
{
public:
    static inline const QString CHAT_STATUS_CHANGE = QStringLiteral("chat status change");

    explicit ChatStatusChangeEvent(const QString &type = CHAT_STATUS_CHANGE,
                                   const QString &userId = AppConstants::INVALID_CLIENT_ID,
                                   bool enabled = false, bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_userId(userId), m_enabled(enabled)
    {
    }

    UiEvent *clone() const override
    {
        return new ChatStatusChangeEvent(type(), m_userId, m_enabled, bubbles(), cancelable());
    }

    QString userId() const { return m_userId; }
    bool enabled() const { return m_enabled; }

private:
    QString m_userId;
    bool m_enabled;
};
