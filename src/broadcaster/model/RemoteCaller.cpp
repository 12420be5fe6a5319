/*
 * Passes remote calls to a connection it does not own; once that connection is deleted the
 * QPointer is null and calls are dropped silently.
 */
#include "broadcaster/model/RemoteCaller.h"

#include "platform/rtmp/NetConnection.h"

#include <QPointer>

namespace {
class ConnectionCaller : public RemoteCaller
{
public:
    explicit ConnectionCaller(NetConnection *connection) : m_connection(connection) {}
    void call(const QString &name, const QVariantList &args) override
    {
        if (m_connection)
            m_connection->call(name, {}, args);
    }

private:
    QPointer<NetConnection> m_connection;
};
} // namespace

// The returned object is newly allocated and has no parent, so the caller must delete it.
RemoteCaller *RemoteCaller::forConnection(NetConnection *connection)
{
    return new ConnectionCaller(connection);
}
