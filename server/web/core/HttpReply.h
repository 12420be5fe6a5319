#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>

// One answer of the web service, written by HttpServiceBase.
struct HttpReply
{
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    // Names the route in the log line of a refusal; never holds a token.
    QString route;

    static HttpReply text(int status, const QString &text);
    static HttpReply json(const QJsonDocument &document, int status = 200);
};
