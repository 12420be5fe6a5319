#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// The per-instance local socket through which a second start of the same instance hands its
// invocation (a launch link) to the running app. The socket lies in a folder only this user can
// enter, accepts only peers of this user, and a socket left by a crashed run is removed once a
// probe finds nobody behind it.
//
// In main, once the QApplication and the command line exist:
//     LaunchChannel channel(cl.instance());
//     switch (channel.start(cl.invocationArguments())) {
//     case LaunchChannel::Forwarded: return 0;   // the running app has the link
//     case LaunchChannel::Failed: print channel.errorString(); return 1;
//     case LaunchChannel::Listening: break;      // later starts arrive through MobileRuntime::invoked
//     }
class LaunchChannel : public QObject
{
    Q_OBJECT
public:
    enum StartResult
    {
        Listening,
        Forwarded,
        Failed
    };
    Q_ENUM(StartResult)

    explicit LaunchChannel(const QString &instance, QObject *parent = nullptr);
    ~LaunchChannel() override;

    // Blocks for at most timeoutMs while it probes for, or talks to, a running instance.
    StartResult start(const QStringList &arguments, int timeoutMs = 5000);
    QString errorString() const { return m_error; }
    QString socketPath() const;
    bool isListening() const;

    // Received invocations go to MobileRuntime::postInvocation unless turned off.
    void setForwardToRuntime(bool forward) { m_forwardToRuntime = forward; }

    // The folder of the sockets: $XDG_RUNTIME_DIR, else a private folder in /tmp.
    static QString directory();
    static void setDirectoryForTest(const QString &dir); // empty restores the default

    static constexpr int kMaxMessageBytes = 64 * 1024;

    // Whether the peer of a local socket runs as this user (where the system can tell).
    static bool isPeerThisUser(QLocalSocket *socket);

signals:
    void received(const QStringList &arguments);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QString m_instance;
    QString m_error;
    QPointer<QLocalServer> m_server;
    bool m_forwardToRuntime = true;
};
