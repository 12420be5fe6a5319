#include "support/TestHttpServer.h"

#include <QPointer>
#include <QTcpSocket>

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

QString TestHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

bool TestHttpServer::listen()
{
    return m_server.isListening() || m_server.listen(QHostAddress::LocalHost, 0);
}

void TestHttpServer::setAnswer(int status, const QByteArray &body)
{
    m_answers.clear();
    m_answers.insert(QByteArray(), Answer{status, body, false, false});
}

void TestHttpServer::answer(const QByteArray &path, const Answer &answer)
{
    m_answers.insert(path, answer);
}

void TestHttpServer::release(const QByteArray &path)
{
    const QList<QPointer<QTcpSocket>> held = m_held.take(path);
    Answer a = m_answers.value(path);
    a.held = false;
    for (const QPointer<QTcpSocket> &socket : held)
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            respond(socket, a);
}

void TestHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void TestHttpServer::serve(QTcpSocket *socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    const int length = request.headers.value("content-length").toInt();
    if (buffer.size() < headerEnd + 4 + length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("buffer", buffer.mid(headerEnd + 4 + length));
    m_requests.append(request);

    QByteArray key = request.path;
    if (!m_answers.contains(key)) {
        // Longest configured prefix, so a test can answer a whole family of paths.
        QByteArray best;
        for (auto it = m_answers.cbegin(); it != m_answers.cend(); ++it)
            if (key.startsWith(it.key()) && it.key().size() > best.size())
                best = it.key();
        key = best;
    }
    const Answer a = m_answers.value(key);
    emit requestReceived(request.path);
    if (a.held)
        m_held[key].append(socket);
    else
        respond(socket, a);
}

void TestHttpServer::respond(QTcpSocket *socket, const Answer &answer)
{
    if (answer.dropConnection) {
        socket->abort();
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    if (answer.status != 204)
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    if (!answer.location.isEmpty())
        out += "Location: " + answer.location + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\nConnection: close\r\n\r\n";
    if (answer.status != 204)
        out += answer.body;
    socket->write(out);
    socket->disconnectFromHost();
}
