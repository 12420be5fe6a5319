/*
 * Writes UTC-stamped lines to stderr, flushing each one; masking peer text is a separate step,
 * clean(), which line() does not apply.
 */
#include "core/ServerLog.h"

#include <QDateTime>
#include <cstdio>

namespace {
bool g_enabled = true;
}

void ServerLog::line(const QString &text)
{
    if (!g_enabled)
        return;
    const QByteArray l =
        (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + ' ' + text + '\n').toUtf8();
    std::fwrite(l.constData(), 1, size_t(l.size()), stderr);
    std::fflush(stderr);
}

QString ServerLog::clean(const QString &peerText, int max)
{
    QString out;
    for (const QChar c : peerText.left(max)) {
        // A line feed would split one entry in two and a bidi override would reorder it, so "a\nb"
        // becomes "a?b".
        const bool control = c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                             c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        out += control ? QChar('?') : c;
    }
    return out;
}

void ServerLog::setEnabled(bool on)
{
    g_enabled = on;
}
