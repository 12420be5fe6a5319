/*
 * Defines the type name used when a sender gives none; the constructor adds no state to UiEvent.
 */
#include "broadcaster/event/ListIconClickEvent.h"

const QString ListIconClickEvent::LIST_ICON_CLICKED = QStringLiteral("list icon clicked");

ListIconClickEvent::ListIconClickEvent(const QString &type, bool bubbles, bool cancelable)
    : UiEvent(type, bubbles, cancelable)
{
}
