/*
 * Cuts H.264 data into NAL units and joins units up again, in two framings: start codes and
 * big-endian length prefixes. The functions share no state. Units from either splitter can go into
 * toLengthPrefixed(), which changes the framing without touching the unit bytes.
 */
#include "platform/media/NalUnits.h"

QList<QByteArray> NalUnits::splitAnnexB(const QByteArray &data)
{
    QList<QByteArray> out;
    const int n = int(data.size());
    const auto *p = reinterpret_cast<const quint8 *>(data.constData());
    int start = -1;
    int i = 0;
    while (i + 2 < n) {
        // Bytes before the first start code belong to no unit and are dropped. In 00 00 00 01 67
        // 42 00 00 00 01 68 the matches are at 1 and 7; the zero at 6 is trimmed, giving 67 42 and
        // then 68.
        if (p[i] == 0 && p[i + 1] == 0 && p[i + 2] == 1) {
            if (start >= 0) {
                int end = i;
                // A four-byte start code leaves one zero that belongs to it.
                while (end > start && p[end - 1] == 0)
                    --end;
                if (end > start)
                    out << data.mid(start, end - start);
            }
            i += 3;
            start = i;
            continue;
        }
        ++i;
    }
    if (start >= 0 && start < n)
        out << data.mid(start);
    return out;
}

QByteArray NalUnits::toLengthPrefixed(const QList<QByteArray> &nals, int lengthSize)
{
    QByteArray out;
    for (const QByteArray &nal : nals) {
        const quint32 len = quint32(nal.size());
        // Highest byte first: a 5-byte unit with lengthSize 4 gets 00 00 00 05.
        for (int b = lengthSize - 1; b >= 0; --b)
            out.append(char((len >> (8 * b)) & 0xff));
        out.append(nal);
    }
    return out;
}

bool NalUnits::splitLengthPrefixed(const QByteArray &data, int lengthSize, QList<QByteArray> &out)
{
    if (lengthSize != 1 && lengthSize != 2 && lengthSize != 4)
        return false;
    const qsizetype n = data.size();
    qsizetype pos = 0;
    while (pos < n) {
        if (n - pos < lengthSize)
            return false;
        quint32 len = 0;
        for (int b = 0; b < lengthSize; ++b)
            len = (len << 8) | quint8(data[pos + b]);
        pos += lengthSize;
        // Comparing with the bytes left, not pos + len, keeps a huge length from overflowing the
        // sum.
        if (len == 0 || qsizetype(len) > n - pos)
            return false;
        out << data.mid(pos, len);
        pos += len;
    }
    return true;
}
