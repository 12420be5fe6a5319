#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QUrlQuery>

// One request as the transport received it: the path and query still percent-encoded.
struct HttpRequest
{
    enum class Method
    {
        Get,
        Head,
        Post,
        Put,
        Delete,
        Other
    };

    Method method = Method::Other;
    QByteArray methodName;
    QByteArray path;     // raw, without the query
    QByteArray rawQuery; // raw, without "?"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QHostAddress remoteAddress;

    // The first header of that name, compared without regard to letter case.
    QByteArray value(const QByteArray &name) const;
    QUrlQuery query() const;
    static Method methodFrom(const QByteArray &name);
};
