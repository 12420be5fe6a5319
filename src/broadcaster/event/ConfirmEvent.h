#pragma once

#include "platform/ui/UiEvent.h"

// Raised by a message pop-up on OK, before its close notification.
class ConfirmEvent : public UiEvent
{
public:
    static inline const QString CONFIRM = QStringLiteral("confirm");

    explicit ConfirmEvent(const QString &type = CONFIRM, bool bubbles = false, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }

    UiEvent *clone() const override { return new ConfirmEvent(type(), bubbles(), cancelable()); }
};
