/*
 * Maps a status code to the on-air flag and picks the slide that takes an audience member off a
 * side screen; neither function keeps state, so the caller holds the flag.
 */
#include "broadcaster/model/BroadcastStatusRoute.h"

#include "broadcaster/AppConstants.h"

std::optional<bool> BroadcastStatusRoute::onAir(int code)
{
    switch (code) {
    case 1:
    case 4:
        return true;
    case 2:
    case 3:
        return false;
    default:
        // No value is not the same as false: code 5 must not take a running broadcast off air.
        return std::nullopt;
    }
}

BroadcastStatusRoute::Pop BroadcastStatusRoute::popFor(bool onAir, int role,
                                                       HardwareKeyTable::Screen activeView)
{
    // Hosts and candidates keep what they are looking at.
    if (onAir || role != AppConstants::ROLE_TYPE_AUDIENCE)
        return Stay;
    if (activeView == HardwareKeyTable::Chat)
        return PopSlideRight;
    if (activeView == HardwareKeyTable::Attendee)
        return PopSlideLeft;
    return Stay;
}
