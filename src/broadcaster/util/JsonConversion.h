#pragma once

#include <QJsonValue>
#include <QString>

// Reads one JSON value of a web service answer as the type of the field it fills.
// A missing key arrives as an undefined value.
class JsonConversion
{
public:
    // A text as it is, a number as its decimal text, a Boolean as "true"/"false"; anything else none.
    static QString text(const QJsonValue &value);
    // A number as it is, a numeric text converted; anything else not-a-number.
    static double number(const QJsonValue &value);
    // As number(), the fraction cut off; not-a-number gives 0.
    static int wholeNumber(const QJsonValue &value);
    // true and false as they are, missing false, any other value by its truth
    // (a non-empty text, a non-zero number, an object or an array are true).
    static bool boolean(const QJsonValue &value);
};
