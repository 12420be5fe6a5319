#pragma once

#include <QString>

// CPU time the document player spends per second of played video (pictures to RGB, sound to
// 16 kHz mono, paced in real time) against the ffmpeg command line decoding the same file to
// nothing (-f null) as fast as it can.
class DocumentPlayerBench
{
public:
    struct Result
    {
        int width = 0;
        int height = 0;
        double playedSeconds = 0;
        int pictures = 0;
        double oursMsPerSecond = 0;
        double ffmpegMsPerSecond = 0;
        QString error;
    };
    static Result run(int width, int height, double seconds, const QString &workDir);
};
