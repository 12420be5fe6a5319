/*
 * Marks drag data with a token made once per process, and reads a stream name back only when that
 * token matches. A drag goes to the test starter if one is set, else to DragCapture, else to a
 * blocking QDrag.
 */
#include "broadcaster/component/AppDrag.h"

#include "platform/ui/DragCapture.h"

#include <QDrag>
#include <QMimeData>
#include <QUuid>
#include <QWidget>

namespace {
const QString kOrigin = QStringLiteral("application/x-kerlo-drag-origin");

const QByteArray &processToken()
{
    static const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    return token;
}

AppDrag::Starter &starter()
{
    static AppDrag::Starter s;
    return s;
}

bool g_dragging = false;
} // namespace

QMimeData *AppDrag::mimeData(const QString &format, const QString &streamName)
{
    auto *data = new QMimeData;
    data->setData(format, streamName.toUtf8());
    data->setData(kOrigin, processToken());
    return data;
}

bool AppDrag::isOwn(const QMimeData *data)
{
    // Data without the mark yields an empty array, which never equals the token.
    return data && data->data(kOrigin) == processToken();
}

QString AppDrag::streamName(const QMimeData *data, const QString &format)
{
    if (!isOwn(data) || !data->hasFormat(format))
        return QString();
    return QString::fromUtf8(data->data(format));
}

// Takes over the data: it is deleted here on the early exits and otherwise left to the capture or
// the QDrag.
void AppDrag::start(QWidget *source, QMimeData *data)
{
    if (starter()) {
        starter()(source, data);
        delete data;
        return;
    }
    if (g_dragging) {
        delete data;
        return;
    }
    if (DragCapture::capture(source, data))
        return;
    // exec runs its own event loop, so another start can arrive before it returns; the flag turns
    // that one away.
    g_dragging = true;
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    drag->setPixmap(source->grab().scaledToWidth(qMax(1, source->width() / 2), Qt::SmoothTransformation));
    drag->setHotSpot(drag->pixmap().rect().center());
    drag->exec(Qt::MoveAction | Qt::CopyAction);
    g_dragging = false;
}

void AppDrag::setStarterForTest(Starter s)
{
    starter() = std::move(s);
}

bool AppDrag::isDragging()
{
    return g_dragging;
}
