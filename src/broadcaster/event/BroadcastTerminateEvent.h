#pragma once

#include "platform/ui/UiEvent.h"

// The host asks to end the broadcast for everybody.
class BroadcastTerminateEvent : public UiEvent
{
public:
    static inline const QString BROADCAST_TERMINATE_EVENT = QStringLiteral("broadcast terminates");

    explicit BroadcastTerminateEvent(const QString &type = BROADCAST_TERMINATE_EVENT, bool bubbles = true,
                                     bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }

    UiEvent *clone() const override { return new BroadcastTerminateEvent(type(), bubbles(), cancelable()); }
};
