#pragma once

#include "platform/ui/UiEvent.h"

// A participant joined whose player cannot be unmuted.
class BadFlashEvent : public UiEvent
{
public:
    static inline const QString BAD_FLASH_EVENT = QStringLiteral("bad flash");

    explicit BadFlashEvent(const QString &type = BAD_FLASH_EVENT, bool bubbles = true,
                           bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }

    QString userName;
};
