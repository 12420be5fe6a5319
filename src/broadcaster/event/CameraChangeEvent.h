#pragma once

#include "platform/ui/UiEvent.h"

// A switch to the other camera is asked for; only the video screen carries it out.
class CameraChangeEvent : public UiEvent
{
public:
    static inline const QString CAMERA_CHANGED = QStringLiteral("camera changed");

    explicit CameraChangeEvent(const QString &type, bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }

    UiEvent *clone() const override { return new CameraChangeEvent(type(), bubbles(), cancelable()); }
};
