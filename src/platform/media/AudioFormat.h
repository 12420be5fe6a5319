#pragma once

// The one sound format of the media layer: Speex wideband, 16 kHz mono,
// 16-bit samples, 20 ms frames.
class AudioFormat
{
public:
    static constexpr int SAMPLE_RATE = 16000;
    static constexpr int FRAME_SAMPLES = 320;
    static constexpr int FRAME_MS = 20;
};
