/*
 * Converts loosely typed JSON values to the type a field needs, with a fallback instead of an
 * error. wholeNumber() builds on number(), so numeric texts work for both.
 */
#include "broadcaster/util/JsonConversion.h"

#include <cmath>
#include <limits>

QString JsonConversion::text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // 1500000 passes the whole-number test and prints as those digits; 2.5 fails it and prints
        // as the shortest text that reads back as the same double.
        const double d = value.toDouble();
        // Whole numbers print without exponent or fraction, as the service wrote them.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

double JsonConversion::number(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        // " 12 " gives 12; an empty text does not convert and ends as not-a-number.
        const double d = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

int JsonConversion::wholeNumber(const QJsonValue &value)
{
    const double d = number(value);
    if (std::isnan(d))
        return 0;
    // Limits are applied before the cast, which is undefined for a double outside int's range. 3e9
    // and infinity give the largest int; -2.7 passes both checks and gives -2.
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(d));
}

bool JsonConversion::boolean(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::String:
        // Only the length counts, so the texts "false" and "0" are true as well.
        return !value.toString().isEmpty();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        return d != 0 && !std::isnan(d);
    }
    case QJsonValue::Object:
    case QJsonValue::Array:
        return true;
    default:
        return false;
    }
}
