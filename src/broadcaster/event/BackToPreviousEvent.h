#pragma once

#include "platform/ui/UiEvent.h"

// Raised by the phone chat panel's back button; the chat screen goes back on it.
class BackToPreviousEvent : public UiEvent
{
public:
    static inline const QString BACK_TO_PREVIOUS_EVENT = QStringLiteral("back to previous view");

    explicit BackToPreviousEvent(const QString &type, bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }

    UiEvent *clone() const override { return new BackToPreviousEvent(type(), bubbles(), cancelable()); }
};
