/*
 * Answers HTTP requests on the loopback interface with one preset status and body, and records
 * each complete request for the test. Every connection feeds serve, which collects bytes until the
 * request is whole, replies and closes, so a connection carries one request. Call listen before
 * baseUrl, since the port is known only then.
 */
#include "TestHttpServer.h"

#include <QTcpSocket>

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this]() {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool TestHttpServer::listen()
{
    // Port 0 lets the system pick a free one.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

void TestHttpServer::setAnswer(int status, const QByteArray &body)
{
    m_status = status;
    m_body = body;
}

void TestHttpServer::serve(QTcpSocket *socket)
{
    // A request may arrive in several pieces; the bytes so far are kept on the socket between
    // calls.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    request.method = start.value(0);
    request.path = start.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length").toInt();
    // The 4 is the blank line's length: with headerEnd 100 and a length of 10, 114 bytes are
    // needed.
    if (buffer.size() - headerEnd - 4 < length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("buffer", QByteArray());
    m_requests.append(request);

    QByteArray answer = "HTTP/1.1 " + QByteArray::number(m_status) + " Answer\r\n";
    answer += "Content-Type: text/plain\r\nConnection: close\r\n";
    answer += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body;
    socket->write(answer);
    socket->disconnectFromHost();
    emit requestReceived();
}
