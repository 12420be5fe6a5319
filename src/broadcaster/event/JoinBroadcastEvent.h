#pragma once

#include "broadcaster/model/Meeting.h"
#include "platform/ui/UiEvent.h"

// Raised by the meeting information pop-up's join button, carrying the meeting to start.
class JoinBroadcastEvent : public UiEvent
{
public:
    static const QString JOIN_BROADCAST;

    explicit JoinBroadcastEvent(const QString &type, bool bubbles = false, bool cancelable = false);

    Meeting meeting;
};
