#pragma once

// The app logs nothing, so the codec libraries must not either.
class MediaLibraryLog
{
public:
    // Silences libavcodec (and x264 through it). Safe to call repeatedly.
    static void silence();
};
