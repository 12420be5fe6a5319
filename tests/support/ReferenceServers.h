#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

// The reference web service and streaming server as child processes on free loopback ports, with
// the demo data seeded: one settings file serves both servers and the app (its endpoints point at
// the account and broadcast ports). The servers' output is kept, so a test can wait for a line.
//     ReferenceServers servers;
//     QVERIFY2(servers.start(), qPrintable(servers.errorString()));
//     AppSettings::loadFile(servers.settingsFile(), &error);
//     ... servers.audienceLink(), servers.hostLogin() ...
class ReferenceServers
{
public:
    ReferenceServers();
    ~ReferenceServers(); // stops both servers

    ReferenceServers(const ReferenceServers &) = delete;
    ReferenceServers &operator=(const ReferenceServers &) = delete;

    // Writes the settings, seeds the demo data and starts both servers; false with errorString().
    bool start();
    void stop();
    // Ends the streaming server alone (SIGTERM), for tests of a lost connection.
    bool stopStreaming();
    QString errorString() const { return m_error; }

    QString settingsFile() const { return m_settings; }
    QString folder() const { return m_dir.path(); }
    QString accountBase() const; // http://127.0.0.1:<account port>, no slash
    QString webBase() const;     // http://127.0.0.1:<broadcast port>/
    quint16 streamingPort() const { return m_streamingPort; }

    // The demo host's account, and his first meeting's invite links and tokens.
    static QString hostName() { return QStringLiteral("demo.host"); }
    QString hostPassword() const { return m_hostPassword; }
    QString audienceLink() const { return m_audienceLink; }
    QString candidateLink() const { return m_candidateLink; }
    QString audienceToken() const { return tokenOf(m_audienceLink); }
    QString candidateToken() const { return tokenOf(m_candidateLink); }
    static QString tokenOf(const QString &link);

    // The answer of the login API to the demo host's sign-in; empty on a failure.
    QJsonObject hostLogin() const;

    // What the streaming server wrote so far (standard output and error).
    QString streamingLog();
    // Waits, turning the event loop, for a line of the streaming server's log that matches.
    QRegularExpressionMatch waitForStreamingLine(const QRegularExpression &pattern, int timeoutMs);

private:
    bool startServer(QProcess &process, const QString &program);

    QTemporaryDir m_dir;
    QString m_settings;
    QString m_hostPassword;
    quint16 m_accountPort = 0;
    quint16 m_webPort = 0;
    quint16 m_streamingPort = 0;
    QProcess m_web;
    QProcess m_streaming;
    QByteArray m_streamingOutput;
    QString m_audienceLink;
    QString m_candidateLink;
    QString m_error;
};
