/*
 * Builds and copies an event that pairs a microphone pointer with a code and a client id.
 */
#include "broadcaster/event/MicrophoneChangeEvent.h"

MicrophoneChangeEvent::MicrophoneChangeEvent(const QString &type, Microphone *mic, int code,
                                             const QString &clientId, bool bubbles, bool cancelable)
    : UiEvent(type, bubbles, cancelable), m_code(code), m_mic(mic), m_clientId(clientId)
{
}

// The copy shares the same Microphone pointer; the event never deletes it.
UiEvent *MicrophoneChangeEvent::clone() const
{
    return new MicrophoneChangeEvent(type(), m_mic, m_code, m_clientId, bubbles(), cancelable());
}
