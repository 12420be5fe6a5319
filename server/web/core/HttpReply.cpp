/*
 * Builds plain text and JSON replies and manages the descriptor behind a file body, which has one
 * owner at a time.
 */
#include "web/core/HttpReply.h"

#include <unistd.h>

HttpReply::FileBody::~FileBody()
{
    if (fd >= 0)
        ::close(fd);
}

// Hands the descriptor to the caller, who must close it; the -1 left behind stops the destructor
// closing it too.
int HttpReply::FileBody::release()
{
    const int out = fd;
    fd = -1;
    return out;
}

HttpReply HttpReply::text(int status, const QString &text)
{
    HttpReply r;
    r.status = status;
    r.contentType = "text/plain; charset=utf-8";
    r.body = text.toUtf8();
    return r;
}

HttpReply HttpReply::json(const QJsonDocument &document, int status)
{
    HttpReply r;
    r.status = status;
    r.contentType = "application/json; charset=utf-8";
    r.body = document.toJson(QJsonDocument::Compact);
    return r;
}
