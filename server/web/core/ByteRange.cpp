/*
 * Parses the value of a Range header against a file size and returns one of three outcomes: whole
 * file, one part, or a range that cannot be met. Text it cannot read falls back to the whole file,
 * while a readable range starting past the end is reported as unsatisfiable.
 */
#include "web/core/ByteRange.h"

namespace {

bool readNumber(const QByteArray &text, qint64 &out)
{
    // Eighteen digits stay below the qint64 maximum, which has nineteen, so the conversion cannot
    // overflow.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    out = text.toLongLong();
    return true;
}

} // namespace

ByteRange ByteRange::parse(const QByteArray &header, qint64 size)
{
    ByteRange whole;
    whole.last = size - 1;
    const QByteArray h = header.trimmed();
    if (!h.startsWith("bytes="))
        return whole;
    const QByteArray spec = h.mid(6).trimmed();
    if (spec.contains(','))
        return whole;
    const int dash = spec.indexOf('-');
    if (dash < 0)
        return whole;
    const QByteArray a = spec.left(dash).trimmed();
    const QByteArray b = spec.mid(dash + 1).trimmed();

    ByteRange r;
    if (a.isEmpty()) {
        qint64 n = 0;
        if (!readNumber(b, n))
            return whole;
        if (n == 0 || size == 0) {
            r.kind = Kind::Unsatisfiable;
            return r;
        }
        r.kind = Kind::Partial;
        // With size 1000, "-200" gives 800 to 999, and "-5000" gives 0 to 999.
        r.first = n >= size ? 0 : size - n;
        r.last = size - 1;
        return r;
    }
    qint64 first = 0;
    if (!readNumber(a, first))
        return whole;
    qint64 last = size - 1;
    if (!b.isEmpty()) {
        if (!readNumber(b, last))
            return whole;
        if (last < first)
            return whole;
    }
    if (first >= size) {
        r.kind = Kind::Unsatisfiable;
        return r;
    }
    r.kind = Kind::Partial;
    r.first = first;
    // An end past the file is clipped: "900-5000" of 1000 bytes gives 900 to 999.
    r.last = qMin(last, size - 1);
    return r;
}
