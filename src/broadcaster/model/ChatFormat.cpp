#include "broadcaster/model/ChatFormat.h"

#include <QRegularExpression>

namespace {
QString twoDigits(int n)
{
    return n > 9 ? QString::number(n) : QStringLiteral("0") + QString::number(n);
}

// The three address forms, each tried at one place of a word. A name is a run of letters,
// digits, "_" and "-" (host names carry hyphens); the endings are letters, digits or "_".
const QRegularExpression &form(int i)
{
    static const QRegularExpression forms[] = {
        QRegularExpression(QStringLiteral("https?://[A-Za-z0-9_-]*\\.(?:[A-Za-z0-9_-]*\\.)?[A-Za-z0-9_]{2}"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("www\\.(?:[A-Za-z0-9_-]*\\.)?[A-Za-z0-9_-]*\\.[A-Za-z0-9_]{2}"),
                           QRegularExpression::CaseInsensitiveOption),
        QRegularExpression(QStringLiteral("(?:[A-Za-z0-9_-]*\\.)?[A-Za-z0-9_-]*\\.[A-Za-z0-9_]{2,3}[/?]"),
                           QRegularExpression::CaseInsensitiveOption),
    };
    return forms[i];
}

// The form that fits at pos (0, 1 or 2), or -1.
int formAt(const QString &word, int pos)
{
    for (int i = 0; i < 3; ++i) {
        const QRegularExpressionMatch m = form(i).match(word, pos, QRegularExpression::NormalMatch,
                                                        QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch())
            return i;
    }
    return -1;
}
} // namespace

QString ChatFormat::createTimeString(const QTime &time)
{
    // A record without a readable time shows none rather than a made-up one.
    if (!time.isValid())
        return QString();
    const int hour = time.hour();
    const QString minute = twoDigits(time.minute());
    if (hour > 12)
        return twoDigits(hour - 12) + QLatin1Char(':') + minute + QStringLiteral(" PM");
    if (hour == 12)
        return QStringLiteral("12:") + minute + QStringLiteral(" PM");
    return twoDigits(hour) + QLatin1Char(':') + minute + QStringLiteral(" AM");
}

QString ChatFormat::createTimeString(const QDateTime &instant, const QTimeZone &zone)
{
    return instant.isValid() ? createTimeString(instant.toTimeZone(zone).time()) : QString();
}

QList<ChatFormat::Segment> ChatFormat::processHyperLink(const QString &text)
{
    QList<Segment> out;
    QString plain;
    auto flushPlain = [&]() {
        if (!plain.isEmpty())
            out.append({plain, QString()});
        plain.clear();
    };
    int i = 0;
    const int n = text.size();
    while (i < n) {
        if (text.at(i).isSpace()) {
            plain += text.at(i++);
            continue;
        }
        int end = i;
        while (end < n && !text.at(end).isSpace())
            ++end;
        const QString word = text.mid(i, end - i);
        int start = -1;
        int which = -1;
        for (int p = 0; p < word.size() && start < 0; ++p) {
            which = formAt(word, p);
            if (which >= 0)
                start = p;
        }
        if (start < 0) {
            plain += word;
        } else {
            plain += word.left(start);
            flushPlain();
            const QString link = word.mid(start);
            // Only the first form starts with a scheme; the others are web addresses without one.
            const QString address = which == 0 ? link : QStringLiteral("http://") + link;
            out.append({link, address});
        }
        i = end;
    }
    flushPlain();
    return out;
}

bool ChatFormat::canOpenLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}
