#pragma once

#include <functional>

class QMimeData;
class QWidget;

// Where the app's drags start, so that a driver can take them over: under a platform without drag
// and drop (offscreen) QDrag::exec returns at once, so the test-control channel captures the
// started drag's data and delivers the drop itself. Nobody else sets a handler.
class DragCapture
{
public:
    DragCapture() = delete;

    // Gets the drag's source and data, and owns the data.
    using Handler = std::function<void(QWidget *source, QMimeData *data)>;
    static void setHandler(Handler handler); // an empty handler ends the capture

    // A drag's start: true when a handler took the data; else the caller runs the drag itself.
    static bool capture(QWidget *source, QMimeData *data);
};
