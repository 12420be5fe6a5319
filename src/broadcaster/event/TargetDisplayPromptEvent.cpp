/*
 * Stores the show or hide code beside the UiEvent fields and repeats all of them in a copy.
 */
#include "broadcaster/event/TargetDisplayPromptEvent.h"

TargetDisplayPromptEvent::TargetDisplayPromptEvent(const QString &type, int code, bool bubbles,
                                                   bool cancelable)
    : UiEvent(type, bubbles, cancelable), m_code(code)
{
}

// Without m_code here a copy could not tell show from hide.
UiEvent *TargetDisplayPromptEvent::clone() const
{
    return new TargetDisplayPromptEvent(type(), m_code, bubbles(), cancelable());
}
