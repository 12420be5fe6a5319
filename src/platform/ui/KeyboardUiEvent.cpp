/*
 * Implements the key event; clone() rebuilds it on the heap from its type, key code and two flags.
 */
#include "platform/ui/KeyboardUiEvent.h"

const QString KeyboardUiEvent::KEY_DOWN = QStringLiteral("keyDown");

KeyboardUiEvent::KeyboardUiEvent(const QString &type, int keyCode, bool bubbles, bool cancelable)
    : UiEvent(type, bubbles, cancelable), m_keyCode(keyCode)
{
}

UiEvent *KeyboardUiEvent::clone() const
{
    return new KeyboardUiEvent(type(), m_keyCode, bubbles(), cancelable());
}
