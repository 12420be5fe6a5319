#pragma once

#include "platform/ui/UiEvent.h"

// A known participant's entry changed: the records of the strip update the
// tile showing that stream. Raised on the strip itself; it does not bubble.
class VideoPropertyChangeEvent : public UiEvent
{
public:
    static inline const QString VIDEO_PROPERTY_CHANGE = QStringLiteral("video property change");

    VideoPropertyChangeEvent(const QString &type, const QString &streamName, bool muted = false,
                             double rotationAngle = 0, bool bubbles = false, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_streamName(streamName), m_muted(muted),
          m_rotationAngle(rotationAngle)
    {
    }

    QString streamName() const { return m_streamName; }
    bool muted() const { return m_muted; }
    double rotationAngle() const { return m_rotationAngle; }

    UiEvent *clone() const override
    {
        return new VideoPropertyChangeEvent(type(), m_streamName, m_muted, m_rotationAngle, bubbles(),
                                            cancelable());
    }

private:
    QString m_streamName;
    bool m_muted;
    double m_rotationAngle;
};
