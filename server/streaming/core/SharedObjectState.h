#pragma once

#include "core/SharedObjectEvent.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariantMap>

// The server's copy of one shared object of a broadcast and who follows it.
// Every write bumps the version; subscribers get exactly the events of it.
class SharedObjectState
{
public:
    explicit SharedObjectState(const QString &name = {}) : m_name(name) {}

    QString name() const { return m_name; }
    quint32 version() const { return m_version; }
    const QMap<QString, QVariant> &entries() const { return m_entries; }
    bool has(const QString &slot) const { return m_entries.contains(slot); }
    QVariant value(const QString &slot) const { return m_entries.value(slot); }

    // Applies the events (Change and Remove only); returns those that changed
    // something, which is what subscribers are to be sent. A remove of a
    // missing slot is dropped.
    QList<SharedObjectEvent> apply(const QList<SharedObjectEvent> &events);

    const QSet<QString> &subscribers() const { return m_subscribers; }
    void addSubscriber(const QString &clientId) { m_subscribers.insert(clientId); }
    void removeSubscriber(const QString &clientId) { m_subscribers.remove(clientId); }

private:
    QString m_name;
    quint32 m_version = 0;
    QMap<QString, QVariant> m_entries;
    QSet<QString> m_subscribers;
};
