/*
 * Implements the close event; clone() copies type, commit flag, data and both event flags into a
 * new heap object.
 */
#include "platform/ui/PopUpEvent.h"

const QString PopUpEvent::CLOSE = QStringLiteral("close");

PopUpEvent::PopUpEvent(const QString &type, bool commit, const QVariant &data, bool bubbles, bool cancelable)
    : UiEvent(type, bubbles, cancelable), m_commit(commit), m_data(data)
{
}

UiEvent *PopUpEvent::clone() const
{
    return new PopUpEvent(type(), m_commit, m_data, bubbles(), cancelable());
}
