/*
 * Names the event type and passes the flags to UiEvent; the constructor leaves meeting
 * default-made, so the sender fills it afterwards.
 */
#include "broadcaster/event/JoinBroadcastEvent.h"

const QString JoinBroadcastEvent::JOIN_BROADCAST = QStringLiteral("join broadcast");

JoinBroadcastEvent::JoinBroadcastEvent(const QString &type, bool bubbles, bool cancelable)
    : UiEvent(type, bubbles, cancelable)
{
}
