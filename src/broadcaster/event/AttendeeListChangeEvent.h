#pragma once

#include "platform/ui/UiEvent.h"

// Raised by an attendee list on every change of the attendee collection.
class AttendeeListChangeEvent : public UiEvent
{
public:
    static inline const QString ATTENDEE_LIST_CHANGE = QStringLiteral("attendee list change");

    explicit AttendeeListChangeEvent(const QString &type = ATTENDEE_LIST_CHANGE, int listLength = 0,
                                     bool viewEnabled = true, bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), listLength(listLength), viewEnabled(viewEnabled)
    {
    }

    UiEvent *clone() const override
    {
        return new AttendeeListChangeEvent(type(), listLength, viewEnabled, bubbles(), cancelable());
    }

    // The collection's length when the event was raised.
    int listLength;
    // Whether the raising list shows its grid.
    bool viewEnabled;
};
