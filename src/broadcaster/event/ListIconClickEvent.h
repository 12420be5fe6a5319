#pragma once

#include "platform/ui/UiEvent.h"

// Raised by a meeting row for a tap inside a row's info icon. Carries nothing:
// the listener reads the chosen row from the list's selection.
class ListIconClickEvent : public UiEvent
{
public:
    static const QString LIST_ICON_CLICKED;

    explicit ListIconClickEvent(const QString &type = LIST_ICON_CLICKED, bool bubbles = true,
                                bool cancelable = false);
};
