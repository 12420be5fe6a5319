#pragma once

#include <QByteArray>
#include <QList>

// The AVC decoder configuration record that opens an H.264 stream in FLV:
// profile, level, NAL length size and the parameter sets.
class AvcDecoderConfigurationRecord
{
public:
    QList<QByteArray> sps;
    QList<QByteArray> pps;
    int lengthSize = 4;

    int profile() const { return sps.isEmpty() || sps[0].size() < 4 ? 0 : quint8(sps[0][1]); }
    int constraints() const { return sps.isEmpty() || sps[0].size() < 4 ? 0 : quint8(sps[0][2]); }
    int level() const { return sps.isEmpty() || sps[0].size() < 4 ? 0 : quint8(sps[0][3]); }
    bool isValid() const { return !sps.isEmpty() && !pps.isEmpty() && sps[0].size() >= 4; }

    QByteArray encode() const;
    // False with a reason for a truncated or inconsistent record.
    static bool parse(const QByteArray &data, AvcDecoderConfigurationRecord &out, QString *error = nullptr);
};
