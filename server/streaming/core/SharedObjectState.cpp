/*
 * Keeps the slots of one shared object as encoded change events: apply writes them and hands the
 * same bytes back for sending, value decodes them again.
 */
#include "core/SharedObjectState.h"

#include "core/ServerWire.h"

#include "platform/rtmp/Amf0.h"

#include <QtEndian>

QList<QByteArray> SharedObjectState::apply(const QList<SharedObjectEvent> &events)
{
    QList<QByteArray> done;
    for (const SharedObjectEvent &e : events) {
        if (e.type == SharedObjectEvent::Change) {
            QByteArray encoded = ServerWire::sharedObjectEvent(e);
            done.append(encoded);
            m_entries.insert(e.name, std::move(encoded));
        } else if (e.type == SharedObjectEvent::Remove && m_entries.remove(e.name) > 0) {
            done.append(ServerWire::sharedObjectEvent(e));
        }
    }
    // The version rises once per call, however many events took effect, and not at all when none
    // did.
    if (!done.isEmpty())
        ++m_version;
    return done;
}

QVariant SharedObjectState::value(const QString &slot) const
{
    const auto it = m_entries.constFind(slot);
    // Seven bytes are the event header (5) and the name length (2) read below.
    if (it == m_entries.constEnd() || it->size() < 7)
        return {};
    // Event type, length, then the slot's name and its value.
    int pos = 5 + 2 + qFromBigEndian<quint16>(it->constData() + 5);
    QVariant v;
    QString error;
    return Amf0::decode(*it, pos, v, &error) ? v : QVariant();
}
