#pragma once

#include <QByteArray>
#include <QList>

// H.264 NAL unit framing: Annex B start codes and length prefixes.
class NalUnits
{
public:
    static constexpr int TYPE_SLICE = 1;
    static constexpr int TYPE_IDR = 5;
    static constexpr int TYPE_SEI = 6;
    static constexpr int TYPE_SPS = 7;
    static constexpr int TYPE_PPS = 8;
    static constexpr int TYPE_AUD = 9;

    static int type(const QByteArray &nal) { return nal.isEmpty() ? -1 : (quint8(nal[0]) & 0x1f); }
    // Units between start codes (00 00 01 or 00 00 00 01), without them.
    static QList<QByteArray> splitAnnexB(const QByteArray &data);
    static QByteArray toLengthPrefixed(const QList<QByteArray> &nals, int lengthSize = 4);
    // False (and out left partial) when a length runs past the end or is zero.
    static bool splitLengthPrefixed(const QByteArray &data, int lengthSize, QList<QByteArray> &out);
};
