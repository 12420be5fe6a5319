#pragma once

#include <QString>
#include <QStringList>

// What a video display plays: a server address, a stream type and stream
// items. In live mode with no address the picture comes only from what is
// attached to the display (a camera or a played stream).
class StreamingVideoSource
{
public:
    static inline const QString LIVE = QStringLiteral("live");
    static inline const QString RECORDED = QStringLiteral("recorded");

    QString host;
    QString streamType = RECORDED;
    QStringList streamItems;

    bool isLive() const { return streamType == LIVE; }
    // The source every tile is given: no address, one empty item, live.
    static StreamingVideoSource emptyLive()
    {
        StreamingVideoSource s;
        s.streamType = LIVE;
        s.streamItems = QStringList{QString()};
        return s;
    }
};
