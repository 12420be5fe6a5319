#include "platform/rtmp/FlvReader.h"

#include <QtEndian>

namespace {
quint32 be24(const char *p)
{
    return (quint32(quint8(p[0])) << 16) | (quint32(quint8(p[1])) << 8) | quint32(quint8(p[2]));
}
} // namespace

bool FlvReader::parse(const QByteArray &file, QList<Tag> &tags, QString *error)
{
    auto fail = [error](const QString &m) {
        if (error)
            *error = m;
        return false;
    };
    if (file.size() < 9 || !file.startsWith("FLV"))
        return fail(QStringLiteral("not an FLV file"));
    const quint32 headerSize = qFromBigEndian<quint32>(file.constData() + 5);
    if (headerSize < 9 || headerSize > quint32(file.size()))
        return fail(QStringLiteral("FLV header size %1 is invalid").arg(headerSize));
    QList<Tag> out;
    qint64 pos = headerSize + 4; // the first back pointer
    const qint64 size = file.size();
    while (pos < size) {
        if (size - pos < 11)
            return fail(QStringLiteral("FLV tag header truncated at offset %1").arg(pos));
        const char *p = file.constData() + pos;
        Tag tag;
        tag.type = quint8(p[0]) & 0x1F;
        const quint32 dataSize = be24(p + 1);
        tag.timestamp = be24(p + 4) | (quint32(quint8(p[7])) << 24);
        if (quint64(dataSize) + 4 > quint64(size - pos - 11))
            return fail(
                QStringLiteral("FLV tag of %1 bytes at offset %2 runs past the end").arg(dataSize).arg(pos));
        tag.body = file.mid(pos + 11, dataSize);
        out.append(tag);
        pos += 11 + qint64(dataSize) + 4;
    }
    tags = out;
    return true;
}
