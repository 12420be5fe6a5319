#pragma once

#include <QString>
#include <QVariantList>

class NetConnection;

// Sends remote calls that expect no answer. The screens' models call through it, so tests can
// record what would go on the connection.
class RemoteCaller
{
public:
    virtual ~RemoteCaller() = default;
    virtual void call(const QString &name, const QVariantList &args) = 0;

    // A caller over a streaming connection (nothing is sent without one).
    static RemoteCaller *forConnection(NetConnection *connection);
};
