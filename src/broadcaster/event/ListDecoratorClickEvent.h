#pragma once

#include "platform/ui/UiEvent.h"

// Raised by a meeting row for a tap inside a row's arrow. Carries nothing:
// the listener reads the chosen row from the list's selection.
class ListDecoratorClickEvent : public UiEvent
{
public:
    static const QString LIST_DECORATOR_CLICKED;

    explicit ListDecoratorClickEvent(const QString &type = LIST_DECORATOR_CLICKED, bool bubbles = true,
                                     bool cancelable = false);
};
