/*
 * Turns a finished HTTP answer into a sign-in outcome by narrowing it down: no status, a status
 * that is not accepted, a body that is no JSON object, and last of all success.
 */
#include "broadcaster/model/SignInAnswer.h"

#include "broadcaster/util/HttpAnswer.h"

#include <QJsonDocument>

SignInAnswer SignInAnswer::read(const HttpAnswer &answer)
{
    SignInAnswer result;
    // Outcome is still Failed here, so the returns that set nothing more already carry a complete
    // result.
    result.message = QStringLiteral("Cannot login!");
    if (!answer.hasStatus())
        return result;
    if (!accepts(answer.status)) {
        result.outcome = Refused;
        // The failure text, unless the body could be a login response with its tokens.
        const QString text = answer.failureText(FAILURE_TEXT_LIMIT);
        if (!text.trimmed().isEmpty())
            result.message = text;
        return result;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    if (!doc.isObject())
        return result;
    result.outcome = Accepted;
    result.response = doc.object();
    result.message.clear();
    return result;
}
