#pragma once

#include <QJsonObject>

#include <optional>

class BroadcasterConfig;
struct HttpAnswer;

// The broadcast API's answer for a launch link's token.
class BroadcastResponse
{
public:
    // A broadcast response is a few hundred bytes; a megabyte is none.
    static constexpr qint64 MAX_ANSWER = 1024 * 1024;

    // Only an accepted answer whose body is a JSON object with an "endPoints" object is one;
    // anything else is a failed lookup, not a response full of empty values.
    static std::optional<BroadcastResponse> fromAnswer(const HttpAnswer &answer);

    // Writes the record's fields in the order of the response. A host link, and any role the
    // app does not know, makes an audience member.
    void applyTo(BroadcasterConfig *config) const;

    QJsonObject object;
};
