/*
 * Defines the type name that the constructor uses by default, and passes type and flags straight
 * to UiEvent.
 */
#include "broadcaster/event/ListDecoratorClickEvent.h"

const QString ListDecoratorClickEvent::LIST_DECORATOR_CLICKED = QStringLiteral("list decorator clicked");

ListDecoratorClickEvent::ListDecoratorClickEvent(const QString &type, bool bubbles, bool cancelable)
    : UiEvent(type, bubbles, cancelable)
{
}
