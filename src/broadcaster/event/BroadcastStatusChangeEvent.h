#pragma once

#include "platform/ui/UiEvent.h"

// The broadcast went on or off air, or failed to; code is one of the constants below.
class BroadcastStatusChangeEvent : public UiEvent
{
public:
    static inline const QString BROADCAST_STATUS_CHANGED = QStringLiteral("broadcast status changed");
    static constexpr int BROADCAST_STARTED = 1;
    static constexpr int BROADCAST_FAILED_TO_START = 2;
    static constexpr int BROADCAST_STOPPED = 3;
    static constexpr int BROADCAST_FAILED_TO_STOP = 4;

    explicit BroadcastStatusChangeEvent(int code, const QString &type = BROADCAST_STATUS_CHANGED,
                                        bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_code(code)
    {
    }

    int code() const { return m_code; }

    UiEvent *clone() const override
    {
        return new BroadcastStatusChangeEvent(m_code, type(), bubbles(), cancelable());
    }

private:
    int m_code;
};
