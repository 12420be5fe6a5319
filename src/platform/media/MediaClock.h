#pragma once

#include <QtGlobal>

// The one clock that capture stamps and stream timestamps are taken from, so
// that audio and video of a published stream stay in step.
class MediaClock
{
public:
    // Milliseconds on a monotonic clock shared by the whole process.
    static qint64 nowMs();
    // Wall-clock milliseconds, for stamps that another process compares.
    static qint64 wallMs();
};
