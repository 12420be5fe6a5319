/*
 * Offers each starting drag to a single handler shared by the whole process; without one the
 * caller keeps the data.
 */
#include "platform/ui/DragCapture.h"

namespace {
DragCapture::Handler &handler()
{
    static DragCapture::Handler h;
    return h;
}
} // namespace

void DragCapture::setHandler(Handler h)
{
    handler() = std::move(h);
}

bool DragCapture::capture(QWidget *source, QMimeData *data)
{
    if (!handler())
        return false;
    handler()(source, data);
    return true;
}
