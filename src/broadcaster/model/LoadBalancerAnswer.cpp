/*
 * Sorts a finished HTTP request into one of three outcomes, starting from the default Fault: a
 * refused answer, an unreadable body and a missing or empty server name all leave that default
 * standing.
 */
#include "broadcaster/model/LoadBalancerAnswer.h"

#include "broadcaster/util/HttpAnswer.h"
#include "broadcaster/util/JsonConversion.h"

#include <QJsonDocument>
#include <QJsonObject>

LoadBalancerAnswer LoadBalancerAnswer::read(const HttpAnswer &answer)
{
    LoadBalancerAnswer result;
    if (!answer.accepted)
        return result;
    if (answer.body.isEmpty()) {
        result.outcome = Empty;
        return result;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body);
    result.server =
        doc.isObject() ? JsonConversion::text(doc.object().value(QStringLiteral("BCSERVER"))) : QString();
    if (!result.server.isEmpty())
        result.outcome = Server;
    return result;
}
