#pragma once

#include "platform/ui/UiEvent.h"

#include <QPointer>

class Camera;
class Microphone;

// The own stream is published and registered; carries the devices in use (either may be none).
class DeviceInitalizedEvent : public UiEvent
{
public:
    static inline const QString DEVICE_INITIALIZED = QStringLiteral("device initialized");

    DeviceInitalizedEvent(const QString &type, Camera *camera, Microphone *microphone, bool bubbles = true,
                          bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_cam(camera), m_mic(microphone)
    {
    }

    Camera *cam() const { return m_cam; }
    Microphone *mic() const { return m_mic; }

    UiEvent *clone() const override
    {
        return new DeviceInitalizedEvent(type(), m_cam, m_mic, bubbles(), cancelable());
    }

private:
    Camera *m_cam;
    Microphone *m_mic;
};
