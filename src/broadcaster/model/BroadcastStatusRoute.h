#pragma once

#include "broadcaster/model/HardwareKeyTable.h"

#include <optional>

// The phone's on-air flag after a "broadcast status changed", and whether an audience member is
// taken back from the chat or attendee screen to the video screen when it goes off air.
class BroadcastStatusRoute
{
public:
    enum Pop
    {
        Stay,
        PopSlideRight, // the chat screen
        PopSlideLeft   // the attendee screen
    };

    // 1 started and 4 failed to stop: on air; 2 failed to start and 3 stopped: off air; any other
    // code leaves the flag as it is.
    static std::optional<bool> onAir(int code);
    static Pop popFor(bool onAir, int role, HardwareKeyTable::Screen activeView);
};
