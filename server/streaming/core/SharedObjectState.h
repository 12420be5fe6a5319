#pragma once

#include "core/SharedObjectEvent.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariant>

// The server's copy of one shared object of a broadcast and who follows it.
// Every write bumps the version; subscribers get exactly the events of it.
// Each slot is kept as its change event, encoded once, so that the first
// report of a late subscriber is put together, not encoded again.
class SharedObjectState
{
public:
    explicit SharedObjectState(const QString &name = {}) : m_name(name) {}

    QString name() const { return m_name; }
    quint32 version() const { return m_version; }
    // Slot -> its encoded change event.
    const QMap<QString, QByteArray> &entries() const { return m_entries; }
    bool has(const QString &slot) const { return m_entries.contains(slot); }
    // The slot's value read back (none when the slot is missing).
    QVariant value(const QString &slot) const;

    // Applies the events (Change and Remove only); returns those that changed
    // something, encoded, which is what subscribers are to be sent. A remove
    // of a missing slot is dropped.
    QList<QByteArray> apply(const QList<SharedObjectEvent> &events);

    const QSet<QString> &subscribers() const { return m_subscribers; }
    void addSubscriber(const QString &clientId) { m_subscribers.insert(clientId); }
    void removeSubscriber(const QString &clientId) { m_subscribers.remove(clientId); }

private:
    QString m_name;
    quint32 m_version = 0;
    QMap<QString, QByteArray> m_entries;
    QSet<QString> m_subscribers;
};
