#include "web/core/HttpServiceBase.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QUrl>

Q_LOGGING_CATEGORY(lcWebService, "kerlo.web")

namespace {

QString methodName(const QHttpServerRequest &request)
{
    switch (request.method()) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    default:
        return QStringLiteral("other method");
    }
}

} // namespace

HttpServiceBase::HttpServiceBase(const QString &name, QObject *parent)
    : QAbstractHttpServer(parent), m_name(name)
{
}

quint16 HttpServiceBase::listenOn(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_port = listen(address, port);
    return m_port;
}

QStringList HttpServiceBase::pathSegments(const QHttpServerRequest &request)
{
    QStringList out;
    const QString encoded = request.url().path(QUrl::FullyEncoded);
    const QStringList raw = encoded.split('/');
    for (const QString &segment : raw)
        out.append(QUrl::fromPercentEncoding(segment.toLatin1()));
    while (!out.isEmpty() && out.first().isEmpty())
        out.removeFirst();
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

bool HttpServiceBase::startsWith(const QStringList &segments, const QStringList &prefix)
{
    if (segments.size() < prefix.size())
        return false;
    for (int i = 0; i < prefix.size(); ++i) {
        if (segments.at(i).compare(prefix.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

bool HttpServiceBase::bodyTooLarge(const QHttpServerRequest &request, int cap)
{
    if (request.body().size() > cap)
        return true;
    const QByteArray declared = request.value("Content-Length").trimmed();
    bool ok = false;
    const qlonglong length = declared.toLongLong(&ok);
    return ok && length > cap;
}

HttpReply HttpServiceBase::methodNotAllowed(const QByteArray &allowed)
{
    HttpReply r = HttpReply::text(405, QStringLiteral("Method not allowed."));
    r.headers.append(qMakePair(QByteArray("Allow"), allowed));
    return r;
}

bool HttpServiceBase::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    HttpReply reply = answer(request);
    if (reply.status >= 400) {
        qCInfo(lcWebService).noquote() << m_name << "refused" << methodName(request) << reply.route
                                       << reply.status << "from" << request.remoteAddress().toString();
    }
    write(request, socket, reply);
    return true;
}

void HttpServiceBase::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    write(request, socket, HttpReply::text(404, QStringLiteral("Not found.")));
}

void HttpServiceBase::write(const QHttpServerRequest &request, QTcpSocket *socket, const HttpReply &reply)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    for (const auto &header : reply.headers)
        responder.writeHeader(header.first, header.second);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeHeader("Cache-Control", "no-store");
    if (request.method() == QHttpServerRequest::Method::Head)
        responder.writeBody(QByteArray());
    else
        responder.writeBody(reply.body);
}
