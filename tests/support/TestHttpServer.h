#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <functional>

// A loopback HTTP/1.1 server for tests: records every request and answers each path with the
// status and body that the test set, or holds the answer back until release() is called.
// Paths nobody set an answer for get 200 with an empty body.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Answer
    {
        int status = 200;
        QByteArray body;
        bool held = false; // answered only on release()
        bool dropConnection = false;
        // Sent as a "Location" header when set (for redirects).
        QByteArray location;
    };

    explicit TestHttpServer(QObject *parent = nullptr);

    // Listening starts on construction; true while it listens.
    bool listen();

    QString baseUrl() const; // "http://127.0.0.1:<port>"
    // The answer for the path and every path under it that has no longer match.
    void answer(const QByteArray &path, const Answer &answer);
    // The same answer for every path.
    void setAnswer(int status, const QByteArray &body);
    // Answers every held request of the path (oldest first).
    void release(const QByteArray &path);

    const QList<Request> &requests() const { return m_requests; }

signals:
    void requestReceived(const QByteArray &path);

private:
    void onConnection();
    void serve(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Answer &answer);

    QTcpServer m_server;
    QHash<QByteArray, Answer> m_answers;
    QHash<QByteArray, QList<QPointer<QTcpSocket>>> m_held;
    QList<Request> m_requests;
};
