/*
 * Lets a local client drive the window and read its state over a socket, with one JSON object on a
 * line in each direction. onReadyRead() cuts the stream into lines, execute() picks the handler by
 * "cmd", and the handler's answer is written before the next line is taken. Handlers look objects
 * up with findObject(), turn targets into window positions with resolve() and mapToInput(), and
 * send mouse and key events to the native window, so that Qt routes them to the widget concerned.
 * An answer has "ok", and "error" when the command failed.
 */
#include "platform/ui/TestControlChannel.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/MediaClock.h"
#include "platform/media/MediaReceiver.h"
#include "platform/media/SyntheticCamera.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/LaunchChannel.h"
#include "platform/ui/DragCapture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLineF>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMimeData>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace {
QJsonObject failure(const QString &error)
{
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
}

QJsonObject success(QJsonObject answer = {})
{
    answer.insert(QStringLiteral("ok"), true);
    return answer;
}

// Geometry types have no JSON form of their own; anything else unknown goes as its text.
QJsonValue toJson(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QPoint:
        return QJsonArray{value.toPoint().x(), value.toPoint().y()};
    case QMetaType::QSize:
        return QJsonArray{value.toSize().width(), value.toSize().height()};
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QJsonArray{r.x(), r.y(), r.width(), r.height()};
    }
    default:
        break;
    }
    // A variant that is itself null stays null in the answer, so a client can tell it from a value
    // that had to be turned into text.
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isNull() && !value.isNull() && value.canConvert<QString>())
        return value.toString();
    return json;
}

int keyNamed(const QString &name)
{
    static const QHash<QString, int> keys = {
        {QStringLiteral("Back"), Qt::Key_Back},           {QStringLiteral("Menu"), Qt::Key_Menu},
        {QStringLiteral("Search"), Qt::Key_Search},       {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("Backspace"), Qt::Key_Backspace}, {QStringLiteral("Tab"), Qt::Key_Tab},
    };
    // 0 stands for an unknown name, which key() turns into a failure.
    return keys.value(name, 0);
}
} // namespace

TestControlChannel::TestControlChannel(QWidget *window, QObject *parent) : QObject(parent), m_window(window)
{
}

TestControlChannel::~TestControlChannel()
{
    // The observer captures this channel, so it has to be taken away before the channel's members
    // are destroyed.
    if (m_watchingDecodes)
        MediaReceiver::setDecodeObserver({});
    if (m_server)
        m_server->close();
}

QString TestControlChannel::socketPath(const QString &name)
{
    return QDir(LaunchChannel::directory())
        .filePath(QStringLiteral("kerlo-broadcaster-%1.control").arg(name));
}

bool TestControlChannel::listen(const QString &name)
{
    m_error.clear();
    // The name becomes part of a path that is removed a few lines below, so it is checked before
    // it is used for anything.
    if (!CommandLine::isValidInstanceName(name)) {
        m_error = QStringLiteral("Invalid test-control name \"%1\".").arg(name);
        return false;
    }
    const QString path = socketPath(name);
    // On Unix a socket file stays behind when its process ends abruptly, and listen() would then
    // fail because the address is in use.
    QFile::remove(path);
    auto *server = new QLocalServer(this);
    // The access option takes effect when the socket is created, so it has to be set before
    // listen().
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        m_error = QStringLiteral("Cannot open the test-control socket: %1").arg(server->errorString());
        delete server;
        return false;
    }
    // Stored only once the server listens; a failed attempt leaves m_server as it was and its
    // reason in m_error.
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &TestControlChannel::onNewConnection);
    return true;
}

void TestControlChannel::onNewConnection()
{
    // Several clients may be waiting by the time this runs, so the queue is emptied.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!LaunchChannel::isPeerThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        // Bytes that came in before the connect above may raise no further readyRead, and a client
        // that sends one command and waits would get no answer.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

// Answers each complete line among the stored and the new bytes and keeps the unfinished tail in a
// property of the socket. If a read ends in the middle of a second command, the first one runs now
// and the second when its newline arrives.
void TestControlChannel::onReadyRead(QLocalSocket *socket)
{
    // Held by the socket, so that a command whose input deletes nothing of ours can run meanwhile.
    QPointer<QLocalSocket> guard(socket);
    QByteArray buffer = socket->property("_buffer").toByteArray() + socket->readAll();
    int newline;
    while (guard && (newline = buffer.indexOf('\n')) >= 0) {
        const QByteArray line = buffer.left(newline);
        buffer.remove(0, newline + 1);
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &err);
        QJsonObject answer;
        if (err.error != QJsonParseError::NoError || !doc.isObject()) {
            answer = failure(QStringLiteral("A command is one JSON object on a line."));
        } else {
            answer = execute(doc.object());
            // The client's "id" is echoed unchanged, of whatever JSON type it is, so that answers
            // can be matched to commands. A line that does not parse has none to echo.
            if (doc.object().contains(QStringLiteral("id")))
                answer.insert(QStringLiteral("id"), doc.object().value(QStringLiteral("id")));
        }
        // The command may have let events run in which the socket was deleted; the guard is then
        // null and the pointer must not be used.
        if (!guard)
            return;
        socket->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
        socket->flush();
    }
    if (!guard)
        return;
    // Tested after the complete lines are gone, so the limit holds for one unfinished line and not
    // for a read that brings many short commands.
    if (buffer.size() > kMaxCommandBytes) {
        socket->abort();
        return;
    }
    socket->setProperty("_buffer", buffer);
}

QJsonObject TestControlChannel::execute(const QJsonObject &command)
{
    // The handlers use m_window without testing it again and rely on this check.
    if (!m_window)
        return failure(QStringLiteral("The window is gone."));
    const QString cmd = command.value(QStringLiteral("cmd")).toString();
    if (cmd == QLatin1String("tap"))
        return tap(command);
    if (cmd == QLatin1String("type"))
        return type(command);
    if (cmd == QLatin1String("key"))
        return key(command);
    if (cmd == QLatin1String("swipe"))
        return swipe(command);
    if (cmd == QLatin1String("drop"))
        return drop(command);
    if (cmd == QLatin1String("grab"))
        return grab();
    if (cmd == QLatin1String("property"))
        return property(command);
    if (cmd == QLatin1String("rect"))
        return rect(command);
    if (cmd == QLatin1String("decodeStamps"))
        return decodeStamps(command);
    if (cmd == QLatin1String("rows"))
        return rows(command);
    if (cmd == QLatin1String("minimize"))
        return minimize(command);
    if (cmd == QLatin1String("clipboard"))
        return success({{QStringLiteral("text"), QGuiApplication::clipboard()->text()}});
    if (cmd == QLatin1String("audioLevel")) {
        // Asks for the output that exists and answers 0.0 when there is none, so a client cannot
        // tell silence from a missing output by this number.
        const AudioOutput *output = AudioOutput::existing();
        return success({{QStringLiteral("level"), output ? output->recentLevel() : 0.0}});
    }
    return failure(QStringLiteral("Unknown command \"%1\".").arg(cmd));
}

// Follows a path such as "pages/list" name by name: the first name is sought in the top-level
// widgets and everything below them, each later one in the object found before it and below that.
// Among objects of one name the first visible widget wins, else the first match of any kind. That
// way a name repeated on hidden pages leads to the page on screen, and objects that are no widgets
// can still be found for property().
QObject *TestControlChannel::findObject(const QString &path) const
{
    const QStringList names = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return nullptr;
    // The driven window first, then every other top-level (pop-ups, a scaled window's content).
    QList<QObject *> scope{m_window.data()};
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != m_window)
            scope << top;
    QObject *found = nullptr;
    for (const QString &name : names) {
        QList<QObject *> matches;
        for (QObject *root : std::as_const(scope)) {
            if (root->objectName() == name)
                matches << root;
            matches << root->findChildren<QObject *>(name);
        }
        found = nullptr;
        for (QObject *match : std::as_const(matches)) {
            auto *widget = qobject_cast<QWidget *>(match);
            if (widget && widget->isVisible()) {
                found = match;
                break;
            }
            if (!found)
                found = match;
        }
        if (!found)
            return nullptr;
        // The search goes on from this one object and does not come back: if the next name is
        // missing below it, the path fails even when another object of the same name has it.
        scope = {found};
    }
    return found;
}

// Turns a target into a window and a position in it. [x, y] is taken as it is, in the driven
// window's coordinates and without a range check; a name gives the centre of its visible widget.
// *error is written only when nothing is returned.
std::optional<TestControlChannel::Point> TestControlChannel::resolve(const QJsonValue &target,
                                                                     QString *error) const
{
    if (target.isArray() && target.toArray().size() == 2) {
        const QJsonArray xy = target.toArray();
        return Point{m_window, QPointF(xy.at(0).toDouble(), xy.at(1).toDouble())};
    }
    if (!target.isString()) {
        *error = QStringLiteral("A target is an object name or [x, y].");
        return std::nullopt;
    }
    auto *widget = qobject_cast<QWidget *>(findObject(target.toString()));
    if (!widget) {
        *error = QStringLiteral("No widget named \"%1\".").arg(target.toString());
        return std::nullopt;
    }
    if (!widget->isVisible()) {
        *error = QStringLiteral("The widget \"%1\" is not visible.").arg(target.toString());
        return std::nullopt;
    }
    return mapToInput(widget, QPointF(widget->rect().center()));
}

// Gives the position at which input has to enter to reach a point of the widget. For a window
// embedded in a graphics scene that is a point of the first visible view's window: shown at half
// size from the window's corner, (200, 100) becomes (100, 50). With no visible view, or outside a
// scene, it is the point in the widget's own top-level window.
TestControlChannel::Point TestControlChannel::mapToInput(QWidget *widget, const QPointF &local) const
{
    QWidget *top = widget->window();
    const QPointF inTop = widget->mapTo(top, local);
    // A window shown scaled inside a graphics view is reached through that view.
    if (QGraphicsProxyWidget *proxy = top->graphicsProxyWidget()) {
        const QPointF inScene = proxy->mapToScene(inTop);
        for (QGraphicsView *view : proxy->scene()->views()) {
            if (view->isVisible())
                return Point{view->window(),
                             view->viewport()->mapTo(view->window(), QPointF(view->mapFromScene(inScene)))};
        }
    }
    return Point{top, inTop};
}

// button is the one that changes and buttons the state after the event, as Qt defines them: a left
// press has LeftButton in both, its release NoButton in buttons, and a move in a drag has NoButton
// in button. A window without a native handle gets no event.
void TestControlChannel::sendMouse(const Point &at, int type, Qt::MouseButton button,
                                   Qt::MouseButtons buttons)
{
    QWindow *handle = at.window ? at.window->windowHandle() : nullptr;
    if (!handle)
        return;
    QMouseEvent event(QEvent::Type(type), at.pos, at.pos, handle->mapToGlobal(at.pos), button, buttons,
                      Qt::NoModifier);
    // The window routes it to the widget under the point, as the platform's events are.
    QCoreApplication::sendEvent(handle, &event);
}

// The keys go to the window, which passes them to its focus widget. A caller that wants a certain
// widget to get them must move the focus first, as type() does.
void TestControlChannel::sendKey(QWidget *window, int key, const QString &text)
{
    QWindow *handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(handle, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(handle, &release);
}

QJsonObject TestControlChannel::tap(const QJsonObject &command)
{
    QString error;
    const auto at = resolve(command.value(QStringLiteral("target")), &error);
    if (!at)
        return failure(error);
    sendMouse(*at, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    sendMouse(*at, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    return success();
}

QJsonObject TestControlChannel::type(const QJsonObject &command)
{
    QWidget *window = m_window;
    if (command.contains(QStringLiteral("target"))) {
        // Only a name works here. An [x, y] array reads as empty text, finds no object and ends in
        // the failure below.
        auto *widget =
            qobject_cast<QWidget *>(findObject(command.value(QStringLiteral("target")).toString()));
        if (!widget || !widget->isVisible())
            return failure(QStringLiteral("No visible widget to type into."));
        widget->setFocus(Qt::MouseFocusReason);
        // A window embedded in a graphics view is reached through the view, so its keys are sent
        // to the driven window; any other window gets them itself.
        window = widget->window()->graphicsProxyWidget() ? m_window.data() : widget->window();
    }
    const QString text = command.value(QStringLiteral("text")).toString();
    for (int i = 0; i < text.size();) {
        // One key per character, a surrogate pair being one character.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        const QChar c = character.at(0);
        // Qt's codes for A to Z and 0 to 9 equal the ASCII codes of the upper-case characters, so
        // "a" gives 0x41, Qt::Key_A, and "7" gives 0x37, Qt::Key_7. Other characters, such as "é",
        // have no code here and reach an editor through the event's text.
        const int key = length == 1 && c.unicode() < 0x80 && c.isLetterOrNumber() ? c.toUpper().unicode()
                        : c == QLatin1Char(' ')                                   ? int(Qt::Key_Space)
                                                                                  : int(Qt::Key_unknown);
        sendKey(window, key, character);
    }
    return success();
}

QJsonObject TestControlChannel::key(const QJsonObject &command)
{
    const QString name = command.value(QStringLiteral("key")).toString();
    const int code = keyNamed(name);
    if (!code)
        return failure(QStringLiteral("Unknown key \"%1\".").arg(name));
    // Return and Tab carry the control character a keyboard would send with them, for receivers
    // that look at the text and not at the code.
    const QString text = code == Qt::Key_Return ? QStringLiteral("\r")
                         : code == Qt::Key_Tab  ? QStringLiteral("\t")
                                                : QString();
    sendKey(m_window, code, text);
    return success();
}

QJsonObject TestControlChannel::swipe(const QJsonObject &command)
{
    QString error;
    const auto from = resolve(command.value(QStringLiteral("from")), &error);
    // "to" is resolved only after "from" succeeded, so the error speaks of the first target that
    // failed.
    const auto to = from ? resolve(command.value(QStringLiteral("to")), &error) : std::nullopt;
    if (!from || !to)
        return failure(error);
    // Positions are relative to their window, so points between two windows would have no meaning.
    if (from->window != to->window)
        return failure(QStringLiteral("A swipe stays in one window."));
    // 8 steps unless the command says otherwise. The lower bound keeps the division below valid,
    // and the upper one limits how many events a command can send.
    const int steps = qBound(1, command.value(QStringLiteral("steps")).toInt(8), 100);
    sendMouse(*from, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i) {
        // From (0, 0) to (80, 0) in 8 steps the moves are at x = 10, 20 and so on up to 80, so the
        // last move is already at the release point.
        const QPointF pos = from->pos + (to->pos - from->pos) * (double(i) / steps);
        sendMouse({from->window, pos}, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }
    sendMouse(*to, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    return success();
}

// Plays a whole drag and drop within one call: it provokes the source's drag, catches its data,
// then sends the enter, move and drop events straight to the target widget, without the platform's
// drag loop.
QJsonObject TestControlChannel::drop(const QJsonObject &command)
{
    QString error;
    const auto from = resolve(command.value(QStringLiteral("from")), &error);
    const auto to = from ? resolve(command.value(QStringLiteral("to")), &error) : std::nullopt;
    if (!from || !to)
        return failure(error);

    // A press and a move past the drag distance start the source's drag; its data is kept here.
    std::unique_ptr<QMimeData> data;
    // data owns whatever the drag hands over, so it is freed on each way out of this function.
    DragCapture::setHandler([&data](QWidget *, QMimeData *mime) { data.reset(mime); });
    sendMouse(*from, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // A vector of length 1 towards the drop point. Where the two windows differ or the points are
    // equal there is no usable direction, and the drag starts to the right.
    const QPointF direction = to->window == from->window && to->pos != from->pos
                                  ? (to->pos - from->pos) / QLineF(from->pos, to->pos).length()
                                  : QPointF(1, 0);
    const int distance = QApplication::startDragDistance() + 2;
    // With a drag distance of 10 the moves lie 6, 12, 18 and 24 pixels away: the first is still
    // below the threshold, the second past it. The loop ends as soon as a move has brought data.
    for (int i = 1; i <= 4 && !data; ++i)
        sendMouse({from->window, from->pos + direction * (distance * i / 2.0)}, QEvent::MouseMove,
                  Qt::NoButton, Qt::LeftButton);
    // The handler refers to the local data, so it must be gone before the function returns.
    DragCapture::setHandler({});
    if (!data) {
        // The press has to be ended here too, or the source would stay pressed for the next
        // command.
        sendMouse(*from, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        return failure(QStringLiteral("No drag started there."));
    }

    // The widget under the drop point, or the nearest parent that takes drops, gets the drop.
    QWidget *window = to->window;
    QPoint pos = to->pos.toPoint();
    // A window shown scaled in a graphics view: the drop goes to the window inside it.
    if (auto *view = qobject_cast<QGraphicsView *>(window)) {
        const QPointF inScene = view->mapToScene(view->viewport()->mapFrom(window, pos));
        // items() lists the topmost item first, so the first proxy with a widget is the window
        // seen at that point.
        for (QGraphicsItem *item : view->scene()->items(inScene)) {
            if (auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item); proxy && proxy->widget()) {
                window = proxy->widget();
                pos = proxy->mapFromScene(inScene).toPoint();
                break;
            }
        }
    }
    QWidget *target = window->childAt(pos);
    if (!target)
        target = window;
    // The climb stops at a window even if that takes no drops, which is why acceptDrops() is asked
    // once more below.
    while (target && !target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    bool accepted = false;
    if (target && target->acceptDrops()) {
        const QPoint local = target->mapFrom(window, pos);
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(local, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // A target that refuses the enter gets nothing further. One that accepts it and refuses
        // the move gets a leave, so it can undo what it showed on the enter.
        if (enter.isAccepted()) {
            // As the platform does: a move follows the enter at once, carrying its answer.
            QDragMoveEvent move(local, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
            move.setDropAction(enter.dropAction());
            move.setAccepted(true);
            QCoreApplication::sendEvent(target, &move);
            if (move.isAccepted()) {
                QDropEvent dropEvent(QPointF(local), actions, data.get(), Qt::NoButton, Qt::NoModifier);
                // The action chosen in the move is handed on, so a target that settled on a copy
                // there sees a copy in the drop.
                dropEvent.setDropAction(move.dropAction());
                // Starts as not accepted, so the answer is true only when the target takes the
                // drop itself.
                dropEvent.setAccepted(false);
                QCoreApplication::sendEvent(target, &dropEvent);
                accepted = dropEvent.isAccepted();
            } else {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(target, &leave);
            }
        }
    }
    // The press ends where the drop was, outside the source, so it is no click of the source.
    sendMouse(*to, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    // "ok" says that a drag took place; whether the target took the data is told by "accepted"
    // alone.
    return success({{QStringLiteral("accepted"), accepted}});
}

QJsonObject TestControlChannel::grab() const
{
    // Renders the window with its child widgets, so pop-ups that are windows of their own are not
    // in the picture. The size is in device pixels: at a scale factor of 2 a window 400 wide gives
    // 800, while targets and rects still count 400.
    const QPixmap picture = m_window->grab();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return failure(QStringLiteral("The window could not be grabbed."));
    return success({{QStringLiteral("png"), QString::fromLatin1(png.toBase64())},
                    {QStringLiteral("width"), picture.width()},
                    {QStringLiteral("height"), picture.height()}});
}

QJsonObject TestControlChannel::property(const QJsonObject &command) const
{
    const QString target = command.value(QStringLiteral("target")).toString();
    const QString name = command.value(QStringLiteral("name")).toString();
    QObject *object = findObject(target);
    if (!object)
        return failure(QStringLiteral("No object named \"%1\".").arg(target));
    // property() also finds dynamic properties. An invalid variant means there is none of that
    // name; a null value of a known type is still an answer.
    const QVariant value = object->property(name.toUtf8().constData());
    if (!value.isValid())
        return failure(QStringLiteral("\"%1\" has no property \"%2\".").arg(target, name));
    return success({{QStringLiteral("value"), toJson(value)}});
}

// Answers the rectangle of a widget, or of one cell of an item view, in the driven window's
// coordinates, so a point inside it can go back as an [x, y] target.
QJsonObject TestControlChannel::rect(const QJsonObject &command) const
{
    const QString target = command.value(QStringLiteral("target")).toString();
    auto *widget = qobject_cast<QWidget *>(findObject(target));
    if (!widget || !widget->isVisible())
        return failure(QStringLiteral("No visible widget named \"%1\".").arg(target));
    QRect local = widget->rect();
    QString text;
    if (command.contains(QStringLiteral("row"))) {
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        const int row = command.value(QStringLiteral("row")).toInt(-1);
        const int column = command.value(QStringLiteral("column")).toInt(0);
        if (!view || !view->model() || row < 0 || row >= view->model()->rowCount() || column < 0 ||
            column >= view->model()->columnCount())
            return failure(
                QStringLiteral("\"%1\" has no row %2, column %3.").arg(target).arg(row).arg(column));
        // visualRect() is relative to the viewport, not to the view with its frame and headers, so
        // the mapping below has to start there.
        widget = view->viewport();
        const QModelIndex index = view->model()->index(row, column);
        text = index.data().toString();
        // A row that is partly scrolled out gives its visible part; one that is out altogether
        // gives an empty rectangle and fails.
        local = view->visualRect(index).intersected(widget->rect());
        if (local.isEmpty())
            return failure(QStringLiteral("Row %1 of \"%2\" is not shown.").arg(row).arg(target));
    }
    const Point topLeft = mapToInput(widget, QPointF(local.topLeft()));
    // Both corners are mapped because a scaled view changes the size as well. The corner is built
    // from the size, since QRect::bottomRight() is a pixel short: for 20 x 20 at (10, 10) it is
    // (29, 29), not (30, 30).
    const Point bottomRight =
        mapToInput(widget, QPointF(local.topLeft() + QPoint(local.width(), local.height())));
    // Compared after the mapping, so a window embedded in a view of the driven window passes.
    if (topLeft.window != m_window)
        return failure(QStringLiteral("The widget \"%1\" is in another window.").arg(target));
    const QRectF r(topLeft.pos, bottomRight.pos);
    QJsonObject answer{{QStringLiteral("rect"), QJsonArray{r.x(), r.y(), r.width(), r.height()}}};
    if (command.contains(QStringLiteral("row")))
        answer.insert(QStringLiteral("text"), text);
    return success(answer);
}

QJsonObject TestControlChannel::rows(const QJsonObject &command) const
{
    const QString target = command.value(QStringLiteral("target")).toString();
    auto *view = qobject_cast<QAbstractItemView *>(findObject(target));
    if (!view || !view->model())
        return failure(QStringLiteral("No item view named \"%1\".").arg(target));
    const QAbstractItemModel *model = view->model();
    const int column = command.value(QStringLiteral("column")).toInt(0);
    // Column 0 is let through even when the model has no columns; each row then gives an empty
    // text. Only rows at the model's root are listed, without the children a tree has.
    if (column < 0 || column >= qMax(1, model->columnCount()))
        return failure(QStringLiteral("\"%1\" has no column %2.").arg(target).arg(column));
    QJsonArray texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return success({{QStringLiteral("rows"), texts}});
}

QJsonObject TestControlChannel::minimize(const QJsonObject &command)
{
    // Without "on" the command minimizes. The way back is showNormal(), so a window that was
    // maximized returns at its normal size.
    if (command.value(QStringLiteral("on")).toBool(true))
        m_window->showMinimized();
    else
        m_window->showNormal();
    return success({{QStringLiteral("minimized"), m_window->isMinimized()}});
}

// Answers what was decoded since the previous call and then starts again from nothing. The first
// call installs the observer, so a client calls once to begin, waits, and calls again for the
// figures.
QJsonObject TestControlChannel::decodeStamps(const QJsonObject &command)
{
    // Touched only when the command names it, so repeated polling leaves the camera's stamping as
    // it is.
    if (command.contains(QStringLiteral("stampCamera")))
        SyntheticCamera::setCaptureStampEnabled(command.value(QStringLiteral("stampCamera")).toBool());
    if (!m_watchingDecodes) {
        m_watchingDecodes = true;
        MediaReceiver::setDecodeObserver([this](const MediaReceiver *receiver, const QImage &image) {
            ++m_decodedFrames;
            // The receiver serves as a key: a further frame replaces its size, so "sizes" has one
            // entry per receiver, with the latest size.
            m_decodingReceivers.insert(receiver, image.size());
            bool ok = false;
            // A picture without a readable stamp still counts in "frames" and "sizes" but adds no
            // delay, so there may be fewer delays than frames.
            const quint32 stamp = SyntheticCamera::readCaptureStamp(image, &ok);
            // The mask carries the difference over a wrap of the 24 bits: a stamp of 0xfffff0 read
            // when the clock's low bits are 0x000010 gives 0x20, a delay of 32 ms.
            if (ok) // the stamp holds the low 24 bits of the wall-clock milliseconds
                m_decodeDelays << int((quint32(MediaClock::wallMs()) - stamp) & 0xffffff);
        });
    }
    QJsonArray delays;
    for (int d : std::as_const(m_decodeDelays))
        delays << d;
    QJsonArray sizes;
    for (const QSize &size : std::as_const(m_decodingReceivers))
        sizes << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const QJsonObject answer{{QStringLiteral("delays"), delays},
                             {QStringLiteral("frames"), m_decodedFrames},
                             {QStringLiteral("sizes"), sizes}};
    // Cleared only after the answer has been built from them.
    m_decodeDelays.clear();
    m_decodingReceivers.clear();
    m_decodedFrames = 0;
    return success(answer);
}
