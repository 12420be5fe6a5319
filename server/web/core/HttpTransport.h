#pragma once

#include "web/core/HttpReply.h"
#include "web/core/HttpRequest.h"

#include <QHostAddress>
#include <functional>
#include <memory>

// How much a transport lets clients take: threads, connections and time.
struct HttpLimits
{
    int threads = 2;
    int maxConnections = 1000;
    int maxConnectionsPerAddress = 64;
    // A connection that sends nothing for this long is closed.
    int idleTimeoutSeconds = 5;
    // A request must arrive whole, head and body, within this long of the connection opening or of
    // the previous answer; a client that trickles it in is cut off.
    int requestTimeoutSeconds = 10;
};

// The HTTP/1.1 transport over libmicrohttpd. Its own threads read requests and write answers
// (files straight from disk); `dispatch` hands each whole request on, and the answer may come back
// later from any thread.
class HttpTransport
{
public:
    using Respond = std::function<void(HttpReply)>;
    // Called on a transport thread once the head is in, before any body is read: the body cap of
    // this request, and later, should the body pass it, the answer. Neither may block.
    using BodyCap = std::function<qint64(const HttpRequest &)>;
    using Refusal = std::function<HttpReply(const HttpRequest &)>;
    // Called on a transport thread with each whole request. Must not block; `respond` once, anywhere.
    using Dispatch = std::function<void(HttpRequest, Respond)>;

    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport &) = delete;
    HttpTransport &operator=(const HttpTransport &) = delete;

    // Listens on `address`; port 0 picks a free one. Returns the port, 0 on failure.
    quint16 start(const QHostAddress &address, quint16 port, const HttpLimits &limits, BodyCap bodyCap,
                  Refusal refusal, Dispatch dispatch);
    // Answers what still waits with 503 and closes every connection.
    void stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
