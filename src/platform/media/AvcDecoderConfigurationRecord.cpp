#include "platform/media/AvcDecoderConfigurationRecord.h"

#include <QString>

QByteArray AvcDecoderConfigurationRecord::encode() const
{
    QByteArray out;
    if (!isValid())
        return out;
    out.append(char(1));
    out.append(sps[0][1]);
    out.append(sps[0][2]);
    out.append(sps[0][3]);
    out.append(char(0xfc | ((lengthSize - 1) & 3)));
    out.append(char(0xe0 | (sps.size() & 0x1f)));
    for (const QByteArray &s : sps) {
        out.append(char((s.size() >> 8) & 0xff));
        out.append(char(s.size() & 0xff));
        out.append(s);
    }
    out.append(char(pps.size() & 0xff));
    for (const QByteArray &p : pps) {
        out.append(char((p.size() >> 8) & 0xff));
        out.append(char(p.size() & 0xff));
        out.append(p);
    }
    return out;
}

bool AvcDecoderConfigurationRecord::parse(const QByteArray &data, AvcDecoderConfigurationRecord &out,
                                          QString *error)
{
    auto fail = [error](const char *why) {
        if (error)
            *error = QString::fromLatin1(why);
        return false;
    };
    const auto *p = reinterpret_cast<const quint8 *>(data.constData());
    const qsizetype n = data.size();
    if (n < 7)
        return fail("configuration record too short");
    if (p[0] != 1)
        return fail("unknown configuration record version");
    AvcDecoderConfigurationRecord r;
    r.lengthSize = (p[4] & 3) + 1;
    if (r.lengthSize == 3)
        return fail("unsupported NAL length size");
    qsizetype pos = 6;
    auto readSets = [&](int count, QList<QByteArray> &into) {
        for (int i = 0; i < count; ++i) {
            if (n - pos < 2)
                return false;
            const int len = (p[pos] << 8) | p[pos + 1];
            pos += 2;
            if (len == 0 || len > n - pos)
                return false;
            into << data.mid(pos, len);
            pos += len;
        }
        return true;
    };
    if (!readSets(p[5] & 0x1f, r.sps))
        return fail("truncated sequence parameter set");
    if (pos >= n)
        return fail("missing picture parameter sets");
    const int ppsCount = p[pos++];
    if (!readSets(ppsCount, r.pps))
        return fail("truncated picture parameter set");
    if (!r.isValid())
        return fail("configuration record without parameter sets");
    out = r;
    return true;
}
