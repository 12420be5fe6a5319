#pragma once

#include "broadcaster/AppConstants.h"
#include "platform/ui/UiEvent.h"

#include <QPointer>

class Microphone;

// A tap on a video tile's mute control: mute (MICROPHONE_DISABLE) or unmute
// (MICROPHONE_ENABLE) the participant the client id names; the sentinel client
// id means this client's own microphone.
class MicrophoneChangeEvent : public UiEvent
{
public:
    static inline const QString MICROPHONE_CHANGED = QStringLiteral("microphone changed");
    static constexpr int MICROPHONE_SWITCHED = 1;
    static constexpr int MICROPHONE_DISABLE = 2;
    static constexpr int MICROPHONE_ENABLE = 3;

    MicrophoneChangeEvent(const QString &type, Microphone *mic, int code = MICROPHONE_SWITCHED,
                          const QString &clientId = AppConstants::INVALID_CLIENT_ID, bool bubbles = true,
                          bool cancelable = false);

    int code() const { return m_code; }
    Microphone *mic() const { return m_mic; }
    QString clientId() const { return m_clientId; }

    UiEvent *clone() const override;

private:
    int m_code;
    Microphone *m_mic;
    QString m_clientId;
};
