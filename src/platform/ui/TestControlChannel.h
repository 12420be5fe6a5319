#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>

#include <optional>
#include <utility>

class QLocalServer;
class QLocalSocket;
class QWidget;

// A local socket through which tests drive a separate app process: the app opens it only when
// started with --test-control NAME. Each line a client sends is one JSON command; each command gets
// one JSON line back, once its input has been handled: {"ok": true, ...} or {"ok": false,
// "error": "..."}, with the command's "id" echoed when it had one.
//
// Targets are an object name ("joinButton", or "parent/child" to pick among equal names; a visible
// widget wins over a hidden one), meaning that widget's centre, or [x, y] in the window's pixels
// (those of "grab"). Input goes to the window as the platform would send it, so it reaches the
// widget under the point, its filters and the hardware keys like a real tap, key or drag.
//   {"cmd": "tap", "target": T}
//   {"cmd": "type", "text": "...", "target": T}    target (optional) is focused first
//   {"cmd": "key", "key": "Back"}                   Back, Menu, Search, Return, Backspace, Tab
//   {"cmd": "swipe", "from": T, "to": T, "steps": 8}
//   {"cmd": "drop", "from": T, "to": T}             -> "accepted": whether the target took it
//   {"cmd": "grab"}                                 -> "png": base64, "width", "height"
//   {"cmd": "property", "target": NAME, "name": P}  -> "value"
//   {"cmd": "rect", "target": NAME, "row": N, "column": C}
//        -> "rect": [x, y, w, h] in the pixels of [x, y]; with "row", that cell of an item view
//        (column 0 unless given) and "text", what the cell shows
//   {"cmd": "rows", "target": NAME, "column": C}    -> "rows": the text each row of an item view
//                                                      shows in that column (0 unless given)
//   {"cmd": "clipboard"}                            -> "text"
//   {"cmd": "audioLevel"}                           -> "level": loudest sample of the last 200 ms, 0-1
//   {"cmd": "decodeStamps", "stampCamera": true}    -> "delays": ms from the capture stamp to the
//        decode of each stamped picture decoded since the last ask, "frames", "sizes" (of each
//        played stream that decoded, "WxH"); the first ask starts counting. "stampCamera" (optional)
//        switches the synthetic cameras' capture stamps on or off.
//   {"cmd": "minimize", "on": true}                 minimises the window (false shows it again), as
//        the user sends the app to the background and back: the platform runtime suspends it
class TestControlChannel : public QObject
{
    Q_OBJECT
public:
    // Drives the top-level window; nothing listens until listen().
    explicit TestControlChannel(QWidget *window, QObject *parent = nullptr);
    ~TestControlChannel() override;

    // NAME follows the instance names' rules; the socket lies beside the launch sockets.
    bool listen(const QString &name);
    QString errorString() const { return m_error; }
    static QString socketPath(const QString &name);

    static constexpr int kMaxCommandBytes = 64 * 1024;

    // One command, as a line from a client would run it.
    QJsonObject execute(const QJsonObject &command);

private:
    struct Point
    {
        QWidget *window = nullptr; // the top-level window that receives the input
        QPointF pos;
    };

    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QObject *findObject(const QString &path) const;
    std::optional<Point> resolve(const QJsonValue &target, QString *error) const;
    // Where a point of a widget lies in the window that receives the input.
    Point mapToInput(QWidget *widget, const QPointF &local) const;
    void sendMouse(const Point &at, int type, Qt::MouseButton button, Qt::MouseButtons buttons);
    void sendKey(QWidget *window, int key, const QString &text);

    QJsonObject tap(const QJsonObject &command);
    QJsonObject type(const QJsonObject &command);
    QJsonObject key(const QJsonObject &command);
    QJsonObject swipe(const QJsonObject &command);
    QJsonObject drop(const QJsonObject &command);
    QJsonObject grab() const;
    QJsonObject property(const QJsonObject &command) const;
    QJsonObject rect(const QJsonObject &command) const;
    QJsonObject rows(const QJsonObject &command) const;
    QJsonObject decodeStamps(const QJsonObject &command);
    QJsonObject minimize(const QJsonObject &command);

    QPointer<QWidget> m_window;
    QPointer<QLocalServer> m_server;
    QString m_error;
    // What decodeStamps gathers between two asks.
    bool m_watchingDecodes = false;
    QList<int> m_decodeDelays;
    QHash<const void *, QSize> m_decodingReceivers; // the picture size each decoded
    int m_decodedFrames = 0;
};
