/*
 * Keeps a code that is set at construction and has no setter, and hands that code, the type and
 * both flags on to copies.
 */
#pragma once

#include "platform/ui/UiEvent.h"

// Show (HELP_SHOW) or remove (HELP_DISMISS) the help overlay.
class HelpEvent : public UiEvent
{
public:
    static inline const QString HELP = QStringLiteral("help");
    static constexpr int HELP_SHOW = 1;
    static constexpr int HELP_DISMISS = 2;

    explicit HelpEvent(int code, const QString &type = HELP, bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_code(code)
    {
    }

    int code() const { return m_code; }

    // The copy is a new heap object; the code goes first, as the constructor takes it.
    UiEvent *clone() const override { return new HelpEvent(m_code, type(), bubbles(), cancelable()); }

private:
    int m_code;
};
