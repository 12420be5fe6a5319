#pragma once

#include <QString>
#include <QVariantMap>

// One slot of "live_stream_list": a participant's published stream.
struct LiveStreamEntry
{
    QString userName;
    QString clientId;
    bool audioMuted = false;
    int rotationAngle = 0;
    bool mutedPermanently = false;

    static LiveStreamEntry fromValue(const QVariant &value);
};
