/*
 * Looks up headers, parses the query and maps method names on a received request.
 */
#include "web/core/HttpRequest.h"

QByteArray HttpRequest::value(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    // A missing header and one with an empty value look the same to the caller.
    return {};
}

QUrlQuery HttpRequest::query() const
{
    return QUrlQuery(QString::fromLatin1(rawQuery));
}

HttpRequest::Method HttpRequest::methodFrom(const QByteArray &name)
{
    // Method names are case-sensitive, so "get" becomes Other.
    if (name == "GET")
        return Method::Get;
    if (name == "HEAD")
        return Method::Head;
    if (name == "POST")
        return Method::Post;
    if (name == "PUT")
        return Method::Put;
    if (name == "DELETE")
        return Method::Delete;
    return Method::Other;
}
