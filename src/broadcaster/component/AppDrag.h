#pragma once

#include <QString>

#include <functional>

class QMimeData;
class QWidget;

// Drags of this app: a stream name under a named format ("stream name",
// "drop stream name"), marked so that a drop that did not start in this
// process (another program's drag) is not taken.
class AppDrag
{
public:
    AppDrag() = delete;

    static inline const QString STREAM_NAME = QStringLiteral("stream name");
    static inline const QString DROP_STREAM_NAME = QStringLiteral("drop stream name");

    static QMimeData *mimeData(const QString &format, const QString &streamName);
    // The stream name under the format, or none when the data is not ours or lacks it.
    static QString streamName(const QMimeData *data, const QString &format);
    static bool isOwn(const QMimeData *data);

    // Starts a drag of the source; tests replace it to see what would be dragged.
    using Starter = std::function<void(QWidget *source, QMimeData *data)>;
    static void start(QWidget *source, QMimeData *data);
    static void setStarterForTest(Starter starter);
    static bool isDragging();
};
