#pragma once

#include "platform/ui/UiEvent.h"

// Raised by the login screen when a candidate or audience member joins.
class LoginEvent : public UiEvent
{
public:
    static inline const QString LOGIN = QStringLiteral("login");

    explicit LoginEvent(const QString &type = LOGIN, bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }

    UiEvent *clone() const override { return new LoginEvent(type(), bubbles(), cancelable()); }
};
