/*
 * Holds one current state name, checked against a replaceable list, and signals real changes.
 */
#include "platform/ui/ViewStates.h"

ViewStates::ViewStates(QObject *parent, const QStringList &states, const QString &initial)
    : QObject(parent), m_states(states), m_current(initial)
{
    if (m_current.isEmpty() && !m_states.isEmpty())
        m_current = m_states.first();
}

void ViewStates::setStates(const QStringList &states)
{
    // The current state stays as it is, even if the new list lacks it.
    m_states = states;
}

bool ViewStates::setCurrentState(const QString &name)
{
    if (!m_states.isEmpty() && !m_states.contains(name))
        return false;
    if (name == m_current)
        return true;
    const QString old = m_current;
    m_current = name;
    emit currentStateChanged(old, name);
    return true;
}
