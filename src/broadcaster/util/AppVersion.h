#pragma once

#include "broadcaster/util/HttpAnswer.h"

#include <QList>
#include <QString>

#include <optional>

// Versions as the minimum-version API and the installed app write them.
class AppVersion
{
public:
    AppVersion() = delete;

    // A version answer is a few characters; anything longer is not one.
    static constexpr qint64 MAX_ANSWER = 1024;

    // "1.2.3" as its numbers; none for text that is no version of up to three whole numbers.
    // Also taken as a JSON text, since the request names that content type.
    static std::optional<QList<int>> parse(const QString &text);
    // Number by number, a missing number counting as 0.
    static bool isLower(const QList<int> &installed, const QList<int> &minimum);
    // The minimum version an answer gives; none for no answer, a status outside 2xx or a body
    // that is no version.
    static std::optional<QList<int>> minimumFrom(const HttpAnswer &answer);
};
