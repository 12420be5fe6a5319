#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

// Frees what every encoder and decoder holds of libavcodec and leaves the pointers null,
// so a codec can be closed twice or opened again.
inline void freeCodecBuffers(AVCodecContext *&ctx, AVFrame *&frame, AVPacket *&packet)
{
    avcodec_free_context(&ctx);
    av_frame_free(&frame);
    av_packet_free(&packet);
}
