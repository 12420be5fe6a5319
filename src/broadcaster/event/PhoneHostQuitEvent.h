#pragma once

#include "platform/ui/UiEvent.h"

// A phone host asks to leave; the application object offers the quit choices.
class PhoneHostQuitEvent : public UiEvent
{
public:
    static inline const QString PHONE_HOST_QUIT_EVENT = QStringLiteral("phone host quit");

    explicit PhoneHostQuitEvent(const QString &type = PHONE_HOST_QUIT_EVENT, bool bubbles = true,
                                bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }

    UiEvent *clone() const override { return new PhoneHostQuitEvent(type(), bubbles(), cancelable()); }
};
