/*
 * Keeps a process-wide registry of shared objects and mirrors the server's slots in each of them.
 * connectTo() attaches an object to a connection, sendUse() sends the subscription, and apply()
 * works incoming events into m_data before it reports them by signal. close() ends the
 * subscription and advances m_generation, which is how a running apply() notices it. The registry
 * has no lock, so its users must share one thread.
 */
#include "platform/rtmp/SharedObject.h"

#include "platform/rtmp/NetConnection.h"

#include <QCoreApplication>
#include <QHash>

namespace {
QHash<QString, SharedObject *> &registry()
{
    static QHash<QString, SharedObject *> objects;
    return objects;
}

QString registryKey(const QString &name, const QString &uri)
{
    // The separator keeps pairs apart: without it URI "ab" with name "c" and URI "a" with name
    // "bc" would share the key "abc".
    return uri + QLatin1Char('\n') + name;
}

// Objects nobody released live until the application ends.
void releaseAll()
{
    // values() makes a separate list, which is needed because each destructor erases its own entry
    // from the registry during the walk.
    const QList<SharedObject *> objects = registry().values();
    qDeleteAll(objects); // each leaves the registry
}
} // namespace

SharedObject *SharedObject::getRemote(const QString &name, const QString &uri, bool persistent)
{
    // The initialiser of a function static runs once, so the clean-up routine is registered once
    // however often this is called.
    static const bool releasedAtExit = (qAddPostRoutine(releaseAll), true);
    Q_UNUSED(releasedAtExit);
    // For a new key operator[] inserts a null pointer, which is filled through the reference. For
    // a known key the existing object is returned and the persistent argument has no effect.
    SharedObject *&slot = registry()[registryKey(name, uri)];
    if (!slot)
        slot = new SharedObject(name, uri, persistent);
    return slot;
}

void SharedObject::releaseRemote(const QString &uri)
{
    // Later: a handler of the left broadcast may still be running on one of them.
    for (auto it = registry().begin(); it != registry().end();) {
        if ((*it)->m_uri == uri) {
            (*it)->close();
            (*it)->deleteLater();
            // The entry goes now, not in the deferred destructor, so a getRemote() in between
            // makes a new object instead of finding the one about to be deleted.
            it = registry().erase(it);
        } else {
            ++it;
        }
    }
}

SharedObject::SharedObject(const QString &name, const QString &uri, bool persistent)
    : m_name(name), m_uri(uri), m_persistent(persistent)
{
}

SharedObject::~SharedObject()
{
    // After releaseRemote() this is a second close(); m_connection is null by then, so no second
    // Release is sent.
    close();
    // A released object's name may belong to a newer one by now.
    const auto it = registry().constFind(registryKey(m_name, m_uri));
    if (it != registry().constEnd() && *it == this)
        registry().erase(it);
}

void SharedObject::connectTo(NetConnection *connection)
{
    // Attaching twice to one connection would subscribe twice. After connectionLost() the pointer
    // is null, so the same connection can be attached again. Passing null to an attached object
    // just closes it.
    if (m_connection == connection)
        return;
    close();
    m_connection = connection;
    if (m_connection)
        m_connection->attachSharedObject(this); // sends the subscription once connected
}

void SharedObject::close()
{
    if (m_connection) {
        if (m_connection->isConnected()) {
            SharedObjectMessage m;
            m.name = m_name;
            m.persistent = m_persistent;
            m.events.append(SharedObjectMessage::event(SharedObjectMessage::Release));
            m_connection->send(RtmpMessage::make(RtmpMessage::SharedObjectAmf0,
                                                 RtmpMessage::CommandChunkStream, 0, 0, m.encode()));
        }
        // Must come before the pointer is cleared below, since the call goes through it.
        m_connection->detachSharedObject(this);
    }
    m_connection = nullptr;
    m_connected = false;
    m_version = 0;
    m_data.clear();
    ++m_generation;
}

void SharedObject::sendUse()
{
    if (!m_connection)
        return;
    SharedObjectMessage m;
    m.name = m_name;
    // connectTo() closes first, which sets the version to 0, so a new subscription claims no
    // earlier state.
    m.version = m_version;
    m.persistent = m_persistent;
    m.events.append(SharedObjectMessage::event(SharedObjectMessage::Use));
    m_connection->send(
        RtmpMessage::make(RtmpMessage::SharedObjectAmf0, RtmpMessage::CommandChunkStream, 0, 0, m.encode()));
}

// Unlike close(), this sends nothing and keeps m_data, so the last received slots stay readable
// until the next connectTo() or close().
void SharedObject::connectionLost()
{
    m_connection = nullptr;
    m_connected = false;
}

void SharedObject::apply(const SharedObjectMessage &message)
{
    if (!m_connection)
        return; // closed while this message was on its way
    // A status listener may close or delete this object; the rest of the message is then dropped.
    QPointer<SharedObject> self(this);
    // The null check above is not enough for the loop: a listener may close() and connectTo()
    // again, leaving a valid m_connection but an emptied m_data. The changed counter still shows
    // it.
    const int generation = m_generation;
    QVariantList changes;
    for (const SharedObjectMessage::Event &e : message.events) {
        switch (e.type) {
        case SharedObjectMessage::UseSuccess:
            m_connected = true;
            break;
        case SharedObjectMessage::Clear:
            m_data.clear();
            changes.append(QVariantMap{{"code", QStringLiteral("clear")}});
            break;
        case SharedObjectMessage::Change:
            m_data.insert(e.name, e.value);
            changes.append(QVariantMap{{"code", QStringLiteral("change")}, {"name", e.name}});
            break;
        case SharedObjectMessage::Remove:
            m_data.remove(e.name);
            changes.append(QVariantMap{{"code", QStringLiteral("delete")}, {"name", e.name}});
            break;
        case SharedObjectMessage::Success: {
            QVariantMap element{{"code", QStringLiteral("success")}};
            // The server may confirm without naming a slot; the element then has no "name" key.
            if (!e.name.isEmpty())
                element.insert("name", e.name);
            changes.append(element);
            break;
        }
        case SharedObjectMessage::Status:
            // Emitted at once, not gathered, so a listener sees m_data with the events before this
            // one applied and those after it still pending.
            emit netStatus({{"code", e.name}, {"level", e.value.toString()}});
            // self is tested first because m_generation must not be read once the object is
            // deleted.
            if (!self || m_generation != generation)
                return;
            break;
        default:
            break;
        }
    }
    // The version is stored before sync, and sync comes last: its listener may delete this object,
    // so no member may be touched afterwards. A message with UseSuccess alone emits no sync.
    m_version = message.version;
    if (!changes.isEmpty())
        emit sync(changes);
}
