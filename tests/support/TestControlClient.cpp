#include "support/TestControlClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

bool TestControlClient::connectToApp(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        m_socket.connectToServer(m_path);
        if (m_socket.waitForConnected(1000))
            return true;
        m_socket.abort();
        QTest::qWait(100);
    }
    m_lastError = QStringLiteral("No test-control socket at %1").arg(m_path);
    return false;
}

QJsonObject TestControlClient::send(QJsonObject command, int timeoutMs)
{
    const int id = m_nextId++;
    command.insert(QStringLiteral("id"), id);
    m_socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_socket.flush();
    QJsonObject answer;
    QTest::qWaitFor(
        [&]() {
            m_buffer += m_socket.readAll();
            int newline;
            while ((newline = m_buffer.indexOf('\n')) >= 0) {
                const QJsonObject line = QJsonDocument::fromJson(m_buffer.left(newline)).object();
                m_buffer.remove(0, newline + 1);
                if (line.value(QStringLiteral("id")).toInt() == id) {
                    answer = line;
                    return true;
                }
            }
            return m_socket.state() != QLocalSocket::ConnectedState;
        },
        timeoutMs);
    if (answer.isEmpty())
        answer = {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("No answer.")}};
    if (!answer.value(QStringLiteral("ok")).toBool())
        m_lastError = answer.value(QStringLiteral("error")).toString();
    return answer;
}

bool TestControlClient::ok(const QJsonObject &answer)
{
    return answer.value(QStringLiteral("ok")).toBool();
}

bool TestControlClient::tap(const QJsonValue &target)
{
    return ok(send({{QStringLiteral("cmd"), QStringLiteral("tap")}, {QStringLiteral("target"), target}}));
}

bool TestControlClient::type(const QString &text, const QJsonValue &target)
{
    QJsonObject command{{QStringLiteral("cmd"), QStringLiteral("type")}, {QStringLiteral("text"), text}};
    if (!target.isNull() && !target.isUndefined())
        command.insert(QStringLiteral("target"), target);
    return ok(send(command));
}

bool TestControlClient::minimize(bool on)
{
    return ok(send({{QStringLiteral("cmd"), QStringLiteral("minimize")}, {QStringLiteral("on"), on}}));
}

bool TestControlClient::key(const QString &name)
{
    return ok(send({{QStringLiteral("cmd"), QStringLiteral("key")}, {QStringLiteral("key"), name}}));
}

bool TestControlClient::swipe(const QJsonValue &from, const QJsonValue &to, int steps)
{
    return ok(send({{QStringLiteral("cmd"), QStringLiteral("swipe")},
                    {QStringLiteral("from"), from},
                    {QStringLiteral("to"), to},
                    {QStringLiteral("steps"), steps}}));
}

bool TestControlClient::drop(const QJsonValue &from, const QJsonValue &to)
{
    const QJsonObject answer = send({{QStringLiteral("cmd"), QStringLiteral("drop")},
                                     {QStringLiteral("from"), from},
                                     {QStringLiteral("to"), to}});
    return ok(answer) && answer.value(QStringLiteral("accepted")).toBool();
}

QImage TestControlClient::grab()
{
    const QJsonObject answer = send({{QStringLiteral("cmd"), QStringLiteral("grab")}});
    if (!ok(answer))
        return QImage();
    return QImage::fromData(QByteArray::fromBase64(answer.value(QStringLiteral("png")).toString().toLatin1()),
                            "PNG");
}

QJsonValue TestControlClient::property(const QString &target, const QString &name)
{
    const QJsonObject answer = send({{QStringLiteral("cmd"), QStringLiteral("property")},
                                     {QStringLiteral("target"), target},
                                     {QStringLiteral("name"), name}});
    return ok(answer) ? answer.value(QStringLiteral("value")) : QJsonValue(QJsonValue::Undefined);
}

QRectF TestControlClient::rect(const QString &target, int row, int column, QString *text)
{
    QJsonObject command{{QStringLiteral("cmd"), QStringLiteral("rect")}, {QStringLiteral("target"), target}};
    if (row >= 0) {
        command.insert(QStringLiteral("row"), row);
        command.insert(QStringLiteral("column"), column);
    }
    const QJsonObject answer = send(command);
    const QJsonArray r = answer.value(QStringLiteral("rect")).toArray();
    if (!ok(answer) || r.size() != 4)
        return QRectF();
    if (text)
        *text = answer.value(QStringLiteral("text")).toString();
    return QRectF(r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble(), r.at(3).toDouble());
}

bool TestControlClient::tapRow(const QString &target, int row, int column)
{
    const QRectF cell = rect(target, row, column);
    return !cell.isEmpty() && tap(QJsonArray{cell.center().x(), cell.center().y()});
}

QStringList TestControlClient::rows(const QString &target, int column)
{
    const QJsonObject answer = send({{QStringLiteral("cmd"), QStringLiteral("rows")},
                                     {QStringLiteral("target"), target},
                                     {QStringLiteral("column"), column}});
    QStringList texts;
    for (const QJsonValue &text : answer.value(QStringLiteral("rows")).toArray())
        texts << text.toString();
    return texts;
}

QString TestControlClient::clipboard()
{
    return send({{QStringLiteral("cmd"), QStringLiteral("clipboard")}})
        .value(QStringLiteral("text"))
        .toString();
}

double TestControlClient::audioLevel()
{
    return send({{QStringLiteral("cmd"), QStringLiteral("audioLevel")}})
        .value(QStringLiteral("level"))
        .toDouble(-1);
}

QJsonObject TestControlClient::decodeStamps(std::optional<bool> stampCamera)
{
    QJsonObject command{{QStringLiteral("cmd"), QStringLiteral("decodeStamps")}};
    if (stampCamera)
        command.insert(QStringLiteral("stampCamera"), *stampCamera);
    const QJsonObject answer = send(command);
    return ok(answer) ? answer : QJsonObject();
}
