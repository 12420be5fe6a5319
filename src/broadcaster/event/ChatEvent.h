#pragma once

#include "platform/ui/UiEvent.h"

// The scrolling chat strip is wanted (enabled) or not.
class ChatEvent : public UiEvent
{
public:
    static inline const QString CHAT = QStringLiteral("chat");

    ChatEvent(const QString &type, bool enabled, bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_enabled(enabled)
    {
    }

    bool enabled() const { return m_enabled; }

    UiEvent *clone() const override { return new ChatEvent(type(), m_enabled, bubbles(), cancelable()); }

private:
    bool m_enabled;
};
