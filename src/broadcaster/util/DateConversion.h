#pragma once

#include <QDateTime>
#include <QString>

// The web service's two ways of writing an instant.
class DateConversion
{
public:
    DateConversion() = delete;

    // "/Date(milliseconds+offset)/" (or "-offset") as the UTC instant of the milliseconds (a
    // fraction of a millisecond is dropped); the offset is not applied. An empty text gives now; an
    // unreadable one an invalid date.
    static QDateTime fromJasonDate(const QString &text);
    // Milliseconds since the epoch as a UTC date; 0 and not-a-number give an invalid date.
    static QDateTime fromMilliseconds(double milliseconds);
};
