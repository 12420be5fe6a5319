#pragma once

#include "web/core/HttpReply.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QStringList>

class QHttpServerRequest;

// An HTTP service that answers every request itself: the subclass maps a request to one HttpReply.
// Qt HttpServer reads a whole body before the handler runs, so body caps are checked afterwards.
class HttpServiceBase : public QAbstractHttpServer
{
    Q_OBJECT
public:
    explicit HttpServiceBase(const QString &name, QObject *parent = nullptr);

    // Listens on `address`; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 listenOn(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_port; }
    QHostAddress address() const { return m_address; }

    // Path segments, each percent-decoded on its own, without empty ones at either end.
    static QStringList pathSegments(const QHttpServerRequest &request);
    // True when `segments` starts with `prefix`, compared without regard to letter case.
    static bool startsWith(const QStringList &segments, const QStringList &prefix);
    // Rejects a body beyond `cap` bytes (best effort: it has already been read).
    static bool bodyTooLarge(const QHttpServerRequest &request, int cap);
    static HttpReply methodNotAllowed(const QByteArray &allowed);

protected:
    virtual HttpReply answer(const QHttpServerRequest &request) = 0;

    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    void write(const QHttpServerRequest &request, QTcpSocket *socket, const HttpReply &reply);
    QString m_name;
    QHostAddress m_address;
    quint16 m_port = 0;
};
