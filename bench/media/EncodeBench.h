#pragma once

#include <QString>

// Encoding cost per frame of our H.264 pipeline against the ffmpeg command
// line with the same settings, input and thread count.
class EncodeBench
{
public:
    struct Result
    {
        int width = 0;
        int height = 0;
        int frames = 0;
        double oursMsPerFrame = 0;
        double ffmpegMsPerFrame = 0;
        QString error;
    };
    static Result run(int width, int height, int frames, const QString &workDir);
};
