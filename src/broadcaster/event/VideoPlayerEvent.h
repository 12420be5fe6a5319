/*
 * Carries one of four player actions as a code from sender to listener, and repeats it in copies.
 */
#pragma once

#include "platform/ui/UiEvent.h"

// What the shared video player is about to do: play, pause, stop, or close.
class VideoPlayerEvent : public UiEvent
{
public:
    static inline const QString VIDEO_PLAYER_EVENT = QStringLiteral("video event");
    static constexpr int VIDEO_PLAYER_PLAY = 1;
    static constexpr int VIDEO_PLAYER_PAUSE = 2;
    static constexpr int VIDEO_PLAYER_STOP = 3;
    static constexpr int VIDEO_PLAYER_CLOSE = 4;

    // The code comes first and has no default, so a sender must choose the action, while type and
    // flags can be left out.
    explicit VideoPlayerEvent(int code, const QString &type = VIDEO_PLAYER_EVENT, bool bubbles = true,
                              bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_code(code)
    {
    }

    int code() const { return m_code; }

    UiEvent *clone() const override { return new VideoPlayerEvent(m_code, type(), bubbles(), cancelable()); }

private:
    int m_code;
};
