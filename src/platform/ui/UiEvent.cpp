/*
 * The copy constructor behind clone() takes only type, bubbles and cancelable; stop marks,
 * prevented default and targets start afresh.
 */
#include "platform/ui/UiEvent.h"

UiEvent::UiEvent(const QString &type, bool bubbles, bool cancelable)
    : m_type(type), m_bubbles(bubbles), m_cancelable(cancelable)
{
}

UiEvent::UiEvent(const UiEvent &other)
    : m_type(other.m_type), m_bubbles(other.m_bubbles), m_cancelable(other.m_cancelable)
{
}

UiEvent::~UiEvent() = default;

UiEvent *UiEvent::clone() const
{
    return new UiEvent(*this);
}
