#pragma once

#include "web/core/HttpReply.h"
#include "web/core/HttpRequest.h"
#include "web/core/HttpTransport.h"

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <functional>

// An HTTP service that answers every request itself. The transport's threads read and write; every
// request is answered on the thread this object lives on, where its database connection lives.
class HttpServiceBase : public QObject
{
    Q_OBJECT
public:
    using Respond = std::function<void(HttpReply)>;

    explicit HttpServiceBase(const QString &name, QObject *parent = nullptr);
    ~HttpServiceBase() override;

    void setLimits(const HttpLimits &limits) { m_limits = limits; }
    // Listens on `address`; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 listenOn(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_port; }
    QHostAddress address() const { return m_address; }

    // Path segments, each percent-decoded on its own, without empty ones at either end.
    static QStringList pathSegments(const HttpRequest &request);
    // True when `segments` starts with `prefix`, compared without regard to letter case.
    static bool startsWith(const QStringList &segments, const QStringList &prefix);
    // A body (or a declared length) beyond `cap` bytes.
    static bool bodyTooLarge(const HttpRequest &request, int cap);
    static HttpReply methodNotAllowed(const QByteArray &allowed);

protected:
    virtual HttpReply answer(const HttpRequest &request) = 0;
    // Answers later: the default answers at once. `respond` may be called from this thread only.
    virtual void handle(const HttpRequest &request, Respond respond);
    // Runs on a transport thread before the body is read: the largest body this request may
    // carry, and the answer for one beyond it. Must not touch the database.
    virtual qint64 bodyCap(const HttpRequest &request, HttpReply *refusal) const;
    // Stops the transport; a subclass calls it first in its destructor, so that no request
    // reaches a half-destroyed service.
    void stopListening();

private:
    HttpReply finished(const HttpRequest &request, HttpReply reply) const;
    QString m_name;
    QHostAddress m_address;
    quint16 m_port = 0;
    HttpLimits m_limits;
    HttpTransport m_transport;
};
