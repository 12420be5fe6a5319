#pragma once

#include "platform/ui/UiEvent.h"

// Raised by a meeting row for a tap on a row anywhere but its icon and arrow. Carries nothing:
// the listener reads the chosen row from the list's selection.
class ListLabelClickEvent : public UiEvent
{
public:
    static const QString LIST_LABEL_CLICKED;

    explicit ListLabelClickEvent(const QString &type = LIST_LABEL_CLICKED, bool bubbles = true,
                                 bool cancelable = false);
};
