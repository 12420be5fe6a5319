#pragma once

#include "platform/ui/UiEvent.h"

// A key going down, as HardwareKeys dispatches it at the stage. Cancelable: a listener that
// consumes the key prevents its default action.
class KeyboardUiEvent : public UiEvent
{
public:
    static const QString KEY_DOWN; // "keyDown"

    explicit KeyboardUiEvent(const QString &type, int keyCode, bool bubbles = false, bool cancelable = true);

    int keyCode() const { return m_keyCode; } // a Qt::Key

    UiEvent *clone() const override;

private:
    int m_keyCode;
};
