/*
 * Runs a libmicrohttpd server whose threads read requests and write replies while the answer is
 * made elsewhere. Each request becomes an Exchange: onRequest() gathers head and body, suspends
 * the connection and dispatches; deliver() stores the reply and resumes it, and onRequest() is
 * called again to queue that reply. A watchdog thread cuts connections whose request takes too
 * long to arrive. Exchanges and connections have separate mutexes, and where two locks nest, the
 * exchanges mutex is taken before that of a single exchange.
 */
#include "web/core/HttpTransport.h"

#include <QLoggingCategory>

#include <arpa/inet.h>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <microhttpd.h>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <set>
#include <sys/socket.h>
#include <thread>

// Info is the lowest level on by default, so the library's own messages, logged at debug level,
// stay hidden until the category is turned up.
Q_LOGGING_CATEGORY(lcHttp, "kerlo.web.http", QtInfoMsg)

namespace {

using Clock = std::chrono::steady_clock;

// One client connection, watched for requests that arrive too slowly.
struct Connection
{
    int fd = -1;
    Clock::time_point deadline;
    bool answering = false; // the whole request is in; the deadline waits for the next one
    // Set once the socket was shut down, so later sweeps skip it until the library reports it
    // closed.
    bool cut = false;
};

// One request from its head to its answer. The answer may come from any thread.
struct Exchange
{
    HttpRequest request;
    qint64 cap = 0;
    MHD_Connection *connection = nullptr;
    // Guards the reply and the dispatched, suspended and finished flags, which the answering
    // thread and the transport thread both use. The request, cap and overflow flag are used before
    // dispatch, on the transport side.
    std::mutex mutex;
    bool overflow = false;
    bool dispatched = false;
    bool suspended = false;
    bool finished = false;
    std::optional<HttpReply> reply;

    // Takes the answer and wakes the connection; false when it was answered already.
    bool deliver(HttpReply r)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // `finished` is set under this same mutex when the request ends, so past this test the
        // connection pointer is still valid to resume.
        if (finished || reply || !dispatched)
            return false;
        reply = std::move(r);
        if (suspended) {
            suspended = false;
            MHD_resume_connection(connection);
        }
        return true;
    }
};

HttpReply unavailable()
{
    return HttpReply::text(503, QStringLiteral("The service is stopping."));
}

// Turns a reply into a library response and queues it. MHD_NO makes the library close the
// connection.
MHD_Result queue(MHD_Connection *c, HttpReply &reply)
{
    MHD_Response *response = nullptr;
    if (reply.file) {
        // The response takes over the descriptor and closes it when destroyed. If none could be
        // created, nobody owns it any more, hence the close below.
        const int fd = reply.file->release();
        response = MHD_create_response_from_fd_at_offset64(uint64_t(reply.file->length), fd,
                                                           uint64_t(reply.file->offset));
        if (!response)
            ::close(fd);
    } else {
        // The bytes are copied because the reply is gone before the library has finished sending.
        response = MHD_create_response_from_buffer(size_t(reply.body.size()), reply.body.data(),
                                                   MHD_RESPMEM_MUST_COPY);
    }
    if (!response)
        return MHD_NO;
    if (!reply.contentType.isEmpty())
        MHD_add_response_header(response, "Content-Type", reply.contentType.constData());
    for (const auto &header : reply.headers)
        MHD_add_response_header(response, header.first.constData(), header.second.constData());
    const MHD_Result result = MHD_queue_response(c, unsigned(reply.status), response);
    // Drops only this function's reference; a queued response holds its own until it is sent.
    MHD_destroy_response(response);
    return result;
}

MHD_Result collectHeader(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    auto *request = static_cast<HttpRequest *>(cls);
    request->headers.append(qMakePair(QByteArray(key), QByteArray(value ? value : "")));
    return MHD_YES;
}

MHD_Result collectArgument(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    // Arguments stay encoded (the unescaper below keeps them as sent), so they join back losslessly.
    auto *query = static_cast<QByteArray *>(cls);
    if (!query->isEmpty())
        query->append('&');
    query->append(key);
    // A null value means there was no "=", so "a=1&flag" and "a=1&flag=" both come back as sent.
    if (value) {
        query->append('=');
        query->append(value);
    }
    return MHD_YES;
}

// Replaces the library's unescaping and returns the length unchanged. Were "%2F" decoded here, it
// would become a slash before the path is split into segments.
size_t keepEscaped(void *, MHD_Connection *, char *s)
{
    return std::strlen(s);
}

void logMessage(void *, const char *format, va_list args)
{
    char line[512];
    // Longer messages are cut to fit the buffer, with the closing zero included.
    std::vsnprintf(line, sizeof line, format, args);
    qCDebug(lcHttp).noquote() << QString::fromLocal8Bit(line).trimmed();
}

QHostAddress peerOf(MHD_Connection *c)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return {};
    return QHostAddress(info->client_addr);
}

// Finds the record that onConnection() stored as the socket context; null when there is none.
Connection *connectionOf(MHD_Connection *c)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info ? static_cast<Connection *>(info->socket_context) : nullptr;
}

} // namespace

struct HttpTransport::Private
{
    // Null while stopped; stop() relies on this to do nothing on a second call.
    MHD_Daemon *daemon = nullptr;
    HttpLimits limits;
    BodyCap bodyCap;
    Refusal refusal;
    Dispatch dispatch;

    // Exchanges waiting for their answer; stopping answers them all.
    std::mutex exchangesMutex;
    // Plain pointers: onCompleted() removes each one before it drops its reference to the
    // exchange.
    std::set<Exchange *> waiting;
    bool stopping = false;

    // Open connections and their deadlines, swept by the watchdog.
    std::mutex connectionsMutex;
    std::condition_variable wake;
    std::set<Connection *> connections;
    // Guarded by connectionsMutex; clearing it ends the watchdog's loop.
    bool watching = false;
    std::thread watchdog;

    Clock::duration requestTime() const { return std::chrono::seconds(limits.requestTimeoutSeconds); }

    // Pauses the deadline while a request is answered and sent. Passing false starts a fresh one
    // for the next request on a kept-alive connection.
    void setAnswering(MHD_Connection *c, bool answering)
    {
        Connection *conn = connectionOf(c);
        if (!conn)
            return;
        std::lock_guard<std::mutex> lock(connectionsMutex);
        conn->answering = answering;
        if (!answering)
            conn->deadline = Clock::now() + requestTime();
    }

    void watch()
    {
        std::unique_lock<std::mutex> lock(connectionsMutex);
        while (watching) {
            // Waiting releases the lock, so connections can come and go between sweeps. A sweep
            // runs about every 200 ms: with a limit of 10 seconds, a slow connection is cut after
            // roughly 10 to 10.2 seconds.
            wake.wait_for(lock, std::chrono::milliseconds(200));
            const Clock::time_point now = Clock::now();
            for (Connection *conn : connections) {
                if (conn->answering || conn->cut || now < conn->deadline)
                    continue;
                // The transport closes the socket only after it reported the connection closed,
                // which waits for this lock: the descriptor is still this connection's.
                conn->cut = true;
                ::shutdown(conn->fd, SHUT_RDWR);
            }
        }
    }

    // Called when a connection opens and again when it closes; the record made at the first call
    // is deleted at the second.
    static void onConnection(void *cls, MHD_Connection *c, void **socketContext,
                             MHD_ConnectionNotificationCode code)
    {
        auto *d = static_cast<Private *>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto *conn = new Connection;
            const MHD_ConnectionInfo *info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            conn->fd = info ? info->connect_fd : -1;
            // The clock starts at connecting, so a client that sends nothing is cut too.
            conn->deadline = Clock::now() + d->requestTime();
            *socketContext = conn;
            std::lock_guard<std::mutex> lock(d->connectionsMutex);
            d->connections.insert(conn);
            return;
        }
        auto *conn = static_cast<Connection *>(*socketContext);
        if (!conn)
            return;
        {
            std::lock_guard<std::mutex> lock(d->connectionsMutex);
            // Removed under the lock before it is deleted, so the watchdog cannot meet a freed
            // record.
            d->connections.erase(conn);
        }
        delete conn;
        *socketContext = nullptr;
    }

    // Called when a request ends, whether it was answered or broken off.
    static void onCompleted(void *cls, MHD_Connection *c, void **requestContext, MHD_RequestTerminationCode)
    {
        auto *d = static_cast<Private *>(cls);
        auto *holder = static_cast<std::shared_ptr<Exchange> *>(*requestContext);
        if (!holder)
            return;
        {
            std::lock_guard<std::mutex> lock(d->exchangesMutex);
            d->waiting.erase(holder->get());
        }
        {
            // From here on a late answer is turned away by deliver() and does not touch the
            // connection.
            std::lock_guard<std::mutex> lock((*holder)->mutex);
            (*holder)->finished = true;
        }
        // Frees this request's reference only. A respond callback still held by the service keeps
        // the exchange alive, so calling it late does no harm.
        delete holder;
        *requestContext = nullptr;
        d->setAnswering(c, false);
    }

    // Called several times for one request: first with the head, then for each piece of body, then
    // with no data at the end, and once more after the connection is resumed. The holder in
    // `requestContext` carries the state between calls.
    static MHD_Result onRequest(void *cls, MHD_Connection *c, const char *url, const char *method,
                                const char *, const char *upload, size_t *uploadSize, void **requestContext)
    {
        auto *d = static_cast<Private *>(cls);
        auto *holder = static_cast<std::shared_ptr<Exchange> *>(*requestContext);
        if (!holder) {
            // The head is in: refuse a declared body over the cap before reading any of it.
            auto exchange = std::make_shared<Exchange>();
            exchange->connection = c;
            HttpRequest &r = exchange->request;
            r.methodName = QByteArray(method);
            r.method = HttpRequest::methodFrom(r.methodName);
            r.path = QByteArray(url);
            MHD_get_connection_values(c, MHD_HEADER_KIND, collectHeader, &r);
            MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, collectArgument, &r.rawQuery);
            r.remoteAddress = peerOf(c);
            *requestContext = holder = new std::shared_ptr<Exchange>(exchange);
            // The callback sees the head only; the body is still empty at this point.
            exchange->cap = d->bodyCap(r);
            bool ok = false;
            const qint64 declared = r.value("Content-Length").trimmed().toLongLong(&ok);
            if (ok && declared > exchange->cap) {
                HttpReply refusal = d->refusal(r);
                return queue(c, refusal);
            }
            return MHD_YES;
        }
        Exchange &exchange = **holder;
        if (*uploadSize > 0) {
            // A body without a declared length (chunked) is dropped past the cap and refused once
            // it ends; the request time-out bounds how long that can take.
            if (!exchange.overflow &&
                qint64(exchange.request.body.size()) + qint64(*uploadSize) > exchange.cap) {
                // With a cap of 4096 and 3000 bytes held, a piece of 2000 would make 5000: the
                // held bytes are freed, and later pieces are dropped as they come.
                exchange.overflow = true;
                exchange.request.body.clear();
            }
            // Setting the size to 0 afterwards tells the library that the piece was taken, even
            // when it was dropped.
            if (!exchange.overflow)
                exchange.request.body.append(upload, qsizetype(*uploadSize));
            *uploadSize = 0;
            return MHD_YES;
        }
        if (exchange.overflow) {
            HttpReply refusal = d->refusal(exchange.request);
            return queue(c, refusal);
        }

        std::unique_lock<std::mutex> lock(exchange.mutex);
        // The call after resuming: the reply is moved out under the lock and queued without it.
        if (exchange.reply) {
            HttpReply reply = std::move(*exchange.reply);
            exchange.reply.reset();
            lock.unlock();
            return queue(c, reply);
        }
        // Already handed on but not answered yet, so the request must not be dispatched a second
        // time.
        if (exchange.dispatched)
            return MHD_YES;
        lock.unlock();

        // Suspended before it is handed on, so that an answer cannot overtake the suspension.
        {
            std::lock_guard<std::mutex> waitingLock(d->exchangesMutex);
            // Tested under the same lock that stop() holds to set it: a request either sees the
            // flag here or is already in `waiting` for stop() to answer.
            if (d->stopping) {
                HttpReply reply = unavailable();
                return queue(c, reply);
            }
            std::lock_guard<std::mutex> exchangeLock(exchange.mutex);
            exchange.dispatched = true;
            exchange.suspended = true;
            MHD_suspend_connection(c);
            d->waiting.insert(&exchange);
        }
        // Done before dispatching, so that the time the service needs does not count against the
        // client's deadline.
        d->setAnswering(c, true);
        // A counted copy for the callback, because onCompleted() may delete the holder before the
        // answer comes.
        std::shared_ptr<Exchange> keep = *holder;
        d->dispatch(exchange.request, [keep](HttpReply reply) { keep->deliver(std::move(reply)); });
        return MHD_YES;
    }
};

HttpTransport::HttpTransport() : d(std::make_unique<Private>()) {}

HttpTransport::~HttpTransport()
{
    stop();
}

// Returns the bound port, or 0 when the server cannot start. A running server is stopped first, so
// this may be called again.
quint16 HttpTransport::start(const QHostAddress &address, quint16 port, const HttpLimits &limits,
                             BodyCap bodyCap, Refusal refusal, Dispatch dispatch)
{
    stop();
    // Limits and callbacks are in place before the daemon starts, since its threads read them
    // without a lock.
    d->limits = limits;
    d->bodyCap = std::move(bodyCap);
    d->refusal = std::move(refusal);
    d->dispatch = std::move(dispatch);
    d->stopping = false;

    sockaddr_storage storage{};
    // Suspending a connection is allowed only with the suspend and resume flag, and the whole
    // answer path depends on it.
    unsigned int flags =
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&storage);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR a = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, &a, sizeof a);
        flags |= MHD_USE_IPv6;
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&storage);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        // toIPv4Address() gives host byte order, while the socket address needs network order. Any
        // address that is not IPv6 takes this branch.
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
    }
    // The options are a variadic list, so each must keep its exact number and type of arguments,
    // up to MHD_OPTION_END. The address and port to bind come from `storage`. Limits are raised to
    // at least 1, because 0 would turn off the idle time-out and the per-address limit.
    d->daemon = MHD_start_daemon(
        flags, port, nullptr, nullptr, &Private::onRequest, d.get(), MHD_OPTION_EXTERNAL_LOGGER, &logMessage,
        nullptr, MHD_OPTION_SOCK_ADDR, &storage, MHD_OPTION_THREAD_POOL_SIZE,
        unsigned(qMax(1, limits.threads)), MHD_OPTION_CONNECTION_LIMIT,
        unsigned(qMax(1, limits.maxConnections)), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        unsigned(qMax(1, limits.maxConnectionsPerAddress)), MHD_OPTION_CONNECTION_TIMEOUT,
        unsigned(qMax(1, limits.idleTimeoutSeconds)), MHD_OPTION_LISTENING_ADDRESS_REUSE, 1u,
        MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_UNESCAPE_CALLBACK, &keepEscaped, nullptr,
        MHD_OPTION_NOTIFY_CONNECTION, &Private::onConnection, d.get(), MHD_OPTION_NOTIFY_COMPLETED,
        &Private::onCompleted, d.get(), MHD_OPTION_END);
    if (!d->daemon)
        return 0;
    // With port 0 the system chooses, so the real port has to be asked for.
    const MHD_DaemonInfo *info = MHD_get_daemon_info(d->daemon, MHD_DAEMON_INFO_BIND_PORT);
    const quint16 bound = info ? quint16(info->port) : port;
    {
        std::lock_guard<std::mutex> lock(d->connectionsMutex);
        // Set before the thread starts, or its loop would end at once.
        d->watching = true;
    }
    d->watchdog = std::thread([this] { d->watch(); });
    return bound;
}

// Answers what is waiting, then stops the daemon, then the watchdog. The daemon's closing calls
// still use the connection records.
void HttpTransport::stop()
{
    if (!d->daemon)
        return;
    {
        std::lock_guard<std::mutex> lock(d->exchangesMutex);
        d->stopping = true;
        // Suspended connections must be resumed before the daemon stops. deliver() does not change
        // `waiting`, and onCompleted() needs the lock held here to erase from it, so the loop's
        // set stays as it is.
        for (Exchange *exchange : d->waiting)
            exchange->deliver(unavailable());
    }
    // Called with no lock held: it waits for the daemon's threads, whose last callbacks take both
    // mutexes.
    MHD_stop_daemon(d->daemon);
    d->daemon = nullptr;
    {
        std::lock_guard<std::mutex> lock(d->connectionsMutex);
        d->watching = false;
    }
    // Wakes the watchdog early; without this it would notice the change at its next 200 ms
    // wake-up.
    d->wake.notify_all();
    if (d->watchdog.joinable())
        d->watchdog.join();
}
