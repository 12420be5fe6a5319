#include "platform/media/MediaLibraryLog.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdarg>

namespace {
void quietCallback(void *, int, const char *, va_list) {}
} // namespace

void MediaLibraryLog::silence()
{
    // Set every time: another component (Qt's own FFmpeg backend) may have
    // installed its callback since.
    av_log_set_level(AV_LOG_QUIET);
    av_log_set_callback(quietCallback);
}
