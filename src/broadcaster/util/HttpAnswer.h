#pragma once

#include <QByteArray>
#include <QString>

// What one request of the app got back, in a form the answer readers judge without a socket.
struct HttpAnswer
{
    // 0 when no HTTP answer came: a transport or security failure, the time-out, or an answer
    // over the request's size cap. After redirects it is the final answer's status.
    int status = 0;
    // Whether the request's status rule accepted the status (never without a status).
    bool accepted = false;
    QByteArray body;
    // Why no answer came (empty with a status).
    QString error;
    bool timedOut = false;
    bool tooLarge = false;

    bool hasStatus() const { return status != 0; }

    // The body as a message: plain text of at most limit UTF-16 units, never cut inside a
    // surrogate pair. A body that starts as JSON (an object or an array) may carry tokens and
    // gives no text.
    QString failureText(int limit) const;
    // "HTTP status N", or the transport's description when there was no answer.
    QString describe() const;
};
