/*
 * Reads dotted version texts into lists of numbers and compares them. minimumFrom passes an
 * accepted answer's body to parse, and its result can serve as the minimum for isLower.
 */
#include "broadcaster/util/AppVersion.h"

#include <QRegularExpression>

std::optional<QList<int>> AppVersion::parse(const QString &text)
{
    QString version = text.trimmed();
    if (version.size() >= 2 && version.startsWith(QLatin1Char('"')) && version.endsWith(QLatin1Char('"')))
        version = version.mid(1, version.size() - 2).trimmed();
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,2}$"));
    if (!form.match(version).hasMatch())
        return std::nullopt;
    QList<int> numbers;
    for (const QString &part : version.split(QLatin1Char('.')))
        numbers.append(part.toInt());
    return numbers;
}

bool AppVersion::isLower(const QList<int> &installed, const QList<int> &minimum)
{
    const int length = qMax(installed.size(), minimum.size());
    for (int i = 0; i < length; ++i) {
        // The comparison is numeric, so 1.9 is lower than 1.10, and padding with 0 makes 1.2 equal
        // to 1.2.0.
        const int a = installed.value(i, 0);
        const int b = minimum.value(i, 0);
        if (a != b)
            return a < b;
    }
    return false;
}

std::optional<QList<int>> AppVersion::minimumFrom(const HttpAnswer &answer)
{
    if (!answer.accepted)
        return std::nullopt;
    return parse(QString::fromUtf8(answer.body));
}
