#pragma once

#include <QImage>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocalSocket>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

// The test side of an app process's test-control socket (TestControlChannel): one JSON command
// per line, one answer per command. The waits turn the test's event loop, so servers living in
// the test keep answering the app meanwhile.
//     TestControlClient app(TestControlChannel::socketPath("host"));
//     QVERIFY(app.connectToApp());
//     QVERIFY(app.tap("joinButton"));
//     QCOMPARE(app.property("userNameOrPassword", "text").toString(), "Ada");
class TestControlClient
{
public:
    explicit TestControlClient(const QString &socketPath) : m_path(socketPath) {}

    // Retries until the app listens, for at most timeoutMs.
    bool connectToApp(int timeoutMs = 30000);
    // The answer, or {"ok": false, "error": ...} when none came in time.
    QJsonObject send(QJsonObject command, int timeoutMs = 20000);
    // The error of the last command that failed.
    QString lastError() const { return m_lastError; }

    // A target is an object name or a QJsonArray{x, y} in the window's pixels.
    bool tap(const QJsonValue &target);
    bool type(const QString &text, const QJsonValue &target = QJsonValue());
    bool key(const QString &name); // Back, Menu, Search, Return, Backspace, Tab
    bool swipe(const QJsonValue &from, const QJsonValue &to, int steps = 8);
    // Whether the drop was taken; false as well when the command failed.
    bool drop(const QJsonValue &from, const QJsonValue &to);
    QImage grab();
    // Sends the app to the background (minimised) or brings it back.
    bool minimize(bool on);
    // Undefined when the object or the property does not exist.
    QJsonValue property(const QString &target, const QString &name);
    // A widget's rectangle in the pixels of an [x, y] target; empty when it is not shown.
    // row: that cell of an item view, whose shown text goes to text.
    QRectF rect(const QString &target, int row = -1, int column = 0, QString *text = nullptr);
    // A tap on the middle of that cell of an item view.
    bool tapRow(const QString &target, int row, int column = 0);
    // The text each row of an item view shows in that column; empty when the command failed.
    QStringList rows(const QString &target, int column = 0);
    QString clipboard();
    double audioLevel();
    // The capture-to-decode delays and counts since the last ask (TestControlChannel's
    // "decodeStamps"); an empty object when the command failed.
    QJsonObject decodeStamps(std::optional<bool> stampCamera = std::nullopt);

private:
    bool ok(const QJsonObject &answer);

    QString m_path;
    QLocalSocket m_socket;
    QByteArray m_buffer;
    int m_nextId = 1;
    QString m_lastError;
};
