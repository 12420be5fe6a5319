#pragma once

#include "platform/ui/UiEvent.h"

// Raised once the host's chosen meeting is set up; its copy is a plain event of the same type.
class BroadcastStartEvent : public UiEvent
{
public:
    static inline const QString BROADCAST_STARTS = QStringLiteral("broadcast starts");

    explicit BroadcastStartEvent(const QString &type = BROADCAST_STARTS, bool bubbles = true,
                                 bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }
};
