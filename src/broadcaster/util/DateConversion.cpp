#include "broadcaster/util/DateConversion.h"

#include <QRegularExpression>

#include <cmath>

QDateTime DateConversion::fromJasonDate(const QString &text)
{
    if (text.isEmpty())
        return QDateTime::currentDateTime();
    const int open = text.indexOf(QLatin1Char('('));
    const int close = text.indexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return QDateTime();
    QString millis = text.mid(open + 1, close - open - 1);
    // The offset starts at the first "+" or "-" after the number's own sign.
    static const QRegularExpression offsetStart(QStringLiteral("(?<=.)[+-]"));
    const QRegularExpressionMatch offset = offsetStart.match(millis);
    if (offset.hasMatch())
        millis.truncate(offset.capturedStart());
    // Whole milliseconds, optionally with a fraction, which is dropped toward zero.
    static const QRegularExpression decimal(QStringLiteral("^\\s*(-?[0-9]+)(\\.[0-9]+)?\\s*$"));
    const QRegularExpressionMatch number = decimal.match(millis);
    if (!number.hasMatch())
        return QDateTime();
    bool ok = false;
    const qint64 ms = number.captured(1).toLongLong(&ok);
    if (!ok)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

QDateTime DateConversion::fromMilliseconds(double milliseconds)
{
    // Beyond about 2^62 ms no date can hold it (and the cast would be undefined).
    constexpr double limit = 4.6e18;
    if (milliseconds == 0 || !std::isfinite(milliseconds) || std::fabs(milliseconds) > limit)
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds), Qt::UTC);
}
