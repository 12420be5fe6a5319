#include "core/SharedObjectState.h"

QList<SharedObjectEvent> SharedObjectState::apply(const QList<SharedObjectEvent> &events)
{
    QList<SharedObjectEvent> done;
    for (const SharedObjectEvent &e : events) {
        if (e.type == SharedObjectEvent::Change) {
            m_entries.insert(e.name, e.value);
            done.append(e);
        } else if (e.type == SharedObjectEvent::Remove && m_entries.remove(e.name) > 0) {
            done.append(e);
        }
    }
    if (!done.isEmpty())
        ++m_version;
    return done;
}
