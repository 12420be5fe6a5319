/*
 * Turns a request's outcome into text: failureText() draws on the body, describe() on the status
 * or the reason none came.
 */
#include "broadcaster/util/HttpAnswer.h"

QString HttpAnswer::failureText(int limit) const
{
    // JSON, even cut short, may be a login answer with its tokens.
    const QByteArray start = body.trimmed().left(1);
    if (start == "{" || start == "[")
        return QString();
    QString text = QString::fromUtf8(body);
    if (text.size() > limit) {
        int cut = limit;
        // With limit 10 and a high surrogate at index 9, the cut moves to 9 and the whole pair
        // goes.
        if (cut > 0 && text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
    }
    return text;
}

QString HttpAnswer::describe() const
{
    if (hasStatus())
        return QStringLiteral("HTTP status %1").arg(status);
    if (timedOut)
        return QStringLiteral("No answer in time");
    if (tooLarge)
        return QStringLiteral("Answer too large");
    return error;
}
