#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Reads the tags of an FLV file held in memory: the bodies are what a stream
// carries as audio (8), video (9) and data (18) messages.
class FlvReader
{
public:
    struct Tag
    {
        quint8 type = 0;
        quint32 timestamp = 0;
        QByteArray body;
    };

    // Fails on a bad header or a tag that runs past the end; a trailing
    // partial tag (a file still being written) is also refused.
    static bool parse(const QByteArray &file, QList<Tag> &tags, QString *error);
};
