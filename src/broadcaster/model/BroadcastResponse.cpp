/*
 * Turns the answer to a launch link lookup into a checked JSON object and copies its fields into
 * the configuration. fromAnswer does the checking, so on its result applyTo can read the nested
 * "endPoints" object without testing for it. applyTo reports no errors and overwrites every field
 * it covers.
 */
#include "broadcaster/model/BroadcastResponse.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/DateConversion.h"
#include "broadcaster/util/HttpAnswer.h"
#include "broadcaster/util/JsonConversion.h"

#include <QJsonDocument>

std::optional<BroadcastResponse> BroadcastResponse::fromAnswer(const HttpAnswer &answer)
{
    if (!answer.accepted)
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.body, &parseError);
    // {"endPoints":{}} passes, since single addresses are not checked; {"endPoints":null} or a
    // top-level array does not.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value(QLatin1String("endPoints")).isObject())
        return std::nullopt;
    return BroadcastResponse{doc.object()};
}

void BroadcastResponse::applyTo(BroadcasterConfig *config) const
{
    const QJsonObject endPoints = object.value(QLatin1String("endPoints")).toObject();
    // A name the response lacks gives an undefined value, and the JsonConversion helper decides
    // what is then stored.
    auto key = [this](const char *name) { return object.value(QLatin1String(name)); };
    auto endPoint = [&endPoints](const char *name) { return endPoints.value(QLatin1String(name)); };

    config->scopeName = JsonConversion::text(key("broadcastScopeId"));
    int role = JsonConversion::wholeNumber(key("role"));
    // Replaced before setUserType runs, so the configuration is never handed the raw role.
    if (role != AppConstants::ROLE_TYPE_CANDIDATE)
        role = AppConstants::ROLE_TYPE_AUDIENCE;
    config->setUserType(role);
    config->attendeeLimit = JsonConversion::wholeNumber(key("attendeeLimit"));
    config->kerloStreamingUrl = JsonConversion::text(endPoint("streamingUrl"));
    config->meetingEndedUrl = JsonConversion::text(endPoint("meetingEndedUrl"));
    config->invitationUrl = JsonConversion::text(endPoint("invitationUrl"));
    config->broadcastTitle = JsonConversion::text(key("title"));
    config->broadcastStartTime = DateConversion::fromJasonDate(JsonConversion::text(key("startDateTime")));
    config->departUrl = JsonConversion::text(endPoint("departUrl"));
    config->assetUrl = JsonConversion::text(endPoint("assetsAPIUrl"));
    config->broadcastSessionUrl = JsonConversion::text(endPoint("broadcastSessionUrl"));
    config->updatePropertyUrl = JsonConversion::text(endPoint("updatePropertyUrl"));
    // The same setters AudiencePermission uses after a completed change; here they take over the
    // response's values, and this method sends no remote call.
    config->setAllowPublicAttendeeList(JsonConversion::boolean(key("allowPublicAttendeeList")));
    config->setAllowPublicChats(JsonConversion::boolean(key("allowPublicChats")));
}
