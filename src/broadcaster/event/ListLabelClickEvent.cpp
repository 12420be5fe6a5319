/*
 * Defines the default type name of the event; type and flags go to UiEvent and nothing else is
 * stored.
 */
#include "broadcaster/event/ListLabelClickEvent.h"

const QString ListLabelClickEvent::LIST_LABEL_CLICKED = QStringLiteral("list label clicked");

ListLabelClickEvent::ListLabelClickEvent(const QString &type, bool bubbles, bool cancelable)
    : UiEvent(type, bubbles, cancelable)
{
}
