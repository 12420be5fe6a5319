/*
 * Connects a service to the HTTP transport and gives its replies their common headers. Requests
 * arrive on transport threads and are queued to this object's thread, where handle() produces the
 * reply; finished() then completes it and the respond callback carries it back. Refusals for size
 * skip that queue and are made on the transport thread.
 */
#include "web/core/HttpServiceBase.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcWebService, "kerlo.web")

namespace {

constexpr qint64 kDefaultBodyCap = 4096;

} // namespace

HttpServiceBase::HttpServiceBase(const QString &name, QObject *parent) : QObject(parent), m_name(name) {}

HttpServiceBase::~HttpServiceBase()
{
    stopListening();
}

void HttpServiceBase::stopListening()
{
    m_transport.stop();
}

quint16 HttpServiceBase::listenOn(const QHostAddress &address, quint16 port)
{
    m_address = address;
    // Both callbacks share bodyCap(): this one needs only the number, the next only the refusal
    // text.
    auto cap = [this](const HttpRequest &request) {
        HttpReply unused;
        return bodyCap(request, &unused);
    };
    auto refusal = [this](const HttpRequest &request) {
        HttpReply reply;
        bodyCap(request, &reply);
        return finished(request, reply);
    };
    // Handed to this object's thread; the transport's thread waits for nothing.
    auto dispatch = [this](HttpRequest request, HttpTransport::Respond respond) {
        // A queued call runs from the event loop of this object's thread, so without a running
        // loop no request is answered.
        QMetaObject::invokeMethod(
            this,
            [this, request = std::move(request), respond = std::move(respond)] {
                handle(request,
                       [this, request, respond](HttpReply reply) { respond(finished(request, reply)); });
            },
            Qt::QueuedConnection);
    };
    m_port = m_transport.start(address, port, m_limits, cap, refusal, dispatch);
    return m_port;
}

void HttpServiceBase::handle(const HttpRequest &request, Respond respond)
{
    respond(answer(request));
}

qint64 HttpServiceBase::bodyCap(const HttpRequest &, HttpReply *refusal) const
{
    *refusal = HttpReply::text(413, QStringLiteral("The request is too large."));
    return kDefaultBodyCap;
}

QStringList HttpServiceBase::pathSegments(const HttpRequest &request)
{
    QStringList out;
    const QList<QByteArray> raw = request.path.split('/');
    // Splitting before decoding keeps an encoded slash inside its segment: "/a%2Fb/c" gives "a/b"
    // and "c".
    for (const QByteArray &segment : raw)
        out.append(QUrl::fromPercentEncoding(segment));
    // Only the ends are trimmed: "//a//b/" gives "a", "" and "b", and "/" gives an empty list.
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

bool HttpServiceBase::bodyTooLarge(const HttpRequest &request, int cap)
{
    if (request.body.size() > cap)
        return true;
    // Catches a length that was declared but not received: 5000 against a cap of 4096 is too
    // large. A missing or unreadable length counts as not too large.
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

// Runs on transport threads for refusals and on this object's thread for answers, so it should use
// only members that stay unchanged while listening.
HttpReply HttpServiceBase::finished(const HttpRequest &request, HttpReply reply) const
{
    if (reply.status >= 400) {
        qCInfo(lcWebService).noquote() << m_name << "refused" << request.methodName << reply.route
                                       << reply.status << "from" << request.remoteAddress.toString();
    }
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("no-store")));
    reply.headers.append(qMakePair(QByteArray("X-Content-Type-Options"), QByteArray("nosniff")));
    if (reply.status == 401) {
        // A 401 must carry a challenge. One already set by the service is kept, and the Bearer
        // default is added only when there is none.
        bool challenged = false;
        for (const auto &header : reply.headers)
            challenged = challenged || header.first.compare("WWW-Authenticate", Qt::CaseInsensitive) == 0;
        if (!challenged)
            reply.headers.append(
                qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Bearer realm=\"Kerlo Broadcaster\"")));
    }
    return reply;
}
