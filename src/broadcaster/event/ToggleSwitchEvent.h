/*
 * Carries the new state of a switch as a code that is set at construction, read through code() and
 * kept by copies.
 */
#pragma once

#include "platform/ui/UiEvent.h"

// A tab header's switch flipped by the user: code 1 now on, 2 now off.
class ToggleSwitchEvent : public UiEvent
{
public:
    static inline const QString TOGGLE_SWITCH = QStringLiteral("toggleSwitch");
    static constexpr int TOGGLE_SWITCH_ON = 1;
    static constexpr int TOGGLE_SWITCH_OFF = 2;

    // The type has no default, so a sender must name it; leaving out the code means switched on.
    explicit ToggleSwitchEvent(const QString &type, int code = TOGGLE_SWITCH_ON, bool bubbles = true,
                               bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_code(code)
    {
    }

    UiEvent *clone() const override { return new ToggleSwitchEvent(type(), m_code, bubbles(), cancelable()); }

    int code() const { return m_code; }

private:
    int m_code;
};
