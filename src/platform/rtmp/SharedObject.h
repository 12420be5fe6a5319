#pragma once

#include "platform/rtmp/SharedObjectMessage.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class NetConnection;

// A remote shared object that the server writes and this client reads. One
// instance per name and URI. Each message from the server is applied to
// data() and reported as one sync() change list, in order, from the event
// loop: elements {"code": "clear"}, {"code": "change", "name": slot},
// {"code": "delete", "name": slot}, {"code": "success", "name": slot}.
class SharedObject : public QObject
{
    Q_OBJECT

public:
    static SharedObject *getRemote(const QString &name, const QString &uri, bool persistent = false);
    // Closes and deletes (later) every object of that URI, as a broadcast is left: getRemote()
    // then makes new ones, so joining again does not grow the app.
    static void releaseRemote(const QString &uri);
    ~SharedObject() override;

    // Subscribes on the connection (at once, or when it succeeds).
    void connectTo(NetConnection *connection);
    // Unsubscribes and forgets the slots; a later connectTo() reports them anew.
    void close();

    const QVariantMap &data() const { return m_data; }
    QString name() const { return m_name; }
    QString uri() const { return m_uri; }
    bool isPersistent() const { return m_persistent; }
    // True once the server confirmed the subscription.
    bool isConnected() const { return m_connected; }

signals:
    void sync(const QVariantList &changeList);
    void netStatus(const QVariantMap &info);

private:
    friend class NetConnection;

    SharedObject(const QString &name, const QString &uri, bool persistent);
    void sendUse();
    void apply(const SharedObjectMessage &message);
    void connectionLost();

    QString m_name;
    QString m_uri;
    bool m_persistent = false;
    bool m_connected = false;
    quint32 m_version = 0;
    int m_generation = 0; // advances on close, so messages on their way are dropped
    QVariantMap m_data;
    QPointer<NetConnection> m_connection;
};
