#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>

// A loopback HTTP server for tests: records each request and answers every one with the
// same fixed status and body.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
    };

    explicit TestHttpServer(QObject *parent = nullptr);

    bool listen();
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    void setAnswer(int status, const QByteArray &body);
    const QList<Request> &requests() const { return m_requests; }

signals:
    void requestReceived();

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    int m_status = 200;
    QByteArray m_body;
    QList<Request> m_requests;
};
