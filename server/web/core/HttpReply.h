#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

// One answer of the web service, written by the transport.
struct HttpReply
{
    // A body read from an open file as it is sent, never loaded whole. Closes the file unless
    // the transport took it over.
    struct FileBody
    {
        FileBody(int fd, qint64 offset, qint64 length) : fd(fd), offset(offset), length(length) {}
        ~FileBody();
        FileBody(const FileBody &) = delete;
        FileBody &operator=(const FileBody &) = delete;
        int release();
        int fd = -1;
        qint64 offset = 0;
        qint64 length = 0;
    };

    int status = 200;
    QByteArray contentType;
    QByteArray body;
    std::shared_ptr<FileBody> file; // when set, sent in place of `body`
    QList<QPair<QByteArray, QByteArray>> headers;
    // Names the route in the log line of a refusal; never holds a token.
    QString route;

    static HttpReply text(int status, const QString &text);
    static HttpReply json(const QJsonDocument &document, int status = 200);
};
