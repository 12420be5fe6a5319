#include "platform/runtime/LaunchChannel.h"

#include "platform/runtime/CommandLine.h"
#include "platform/runtime/MobileRuntime.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString &directoryOverride()
{
    static QString dir;
    return dir;
}

const QByteArray kAck = "ok\n";

// The folder must be ours alone: a real folder (no link), owned by this user, closed to others.
bool ensurePrivateDirectory(const QString &dir, QString *error)
{
    const QByteArray path = QFile::encodeName(dir);
    struct stat st
    {
    };
    if (lstat(path.constData(), &st) != 0) {
        if (mkdir(path.constData(), 0700) != 0 || lstat(path.constData(), &st) != 0) {
            *error = QStringLiteral("Cannot create the folder %1.").arg(dir);
            return false;
        }
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
        *error = QStringLiteral("The folder %1 does not belong to this user.").arg(dir);
        return false;
    }
    if ((st.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0) {
        *error = QStringLiteral("The folder %1 is open to other users.").arg(dir);
        return false;
    }
    return true;
}

QByteArray encodeArguments(const QStringList &arguments)
{
    return QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact) + '\n';
}

bool decodeArguments(const QByteArray &line, QStringList *out)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(line, &err);
    if (err.error != QJsonParseError::NoError || !doc.isArray())
        return false;
    QStringList args;
    for (const QJsonValue &v : doc.array()) {
        if (!v.isString())
            return false;
        args << v.toString();
    }
    *out = args;
    return true;
}
} // namespace

bool LaunchChannel::isPeerThisUser(QLocalSocket *socket)
{
#ifdef SO_PEERCRED
    struct ucred cred
    {
    };
    socklen_t len = sizeof(cred);
    if (getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

LaunchChannel::LaunchChannel(const QString &instance, QObject *parent) : QObject(parent), m_instance(instance)
{
}

LaunchChannel::~LaunchChannel()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

QString LaunchChannel::directory()
{
    if (!directoryOverride().isEmpty())
        return directoryOverride();
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QDir(runtimeDir).exists())
        return runtimeDir;
    return QDir::temp().filePath(QStringLiteral("kerlo-broadcaster-%1").arg(geteuid()));
}

void LaunchChannel::setDirectoryForTest(const QString &dir)
{
    directoryOverride() = dir;
}

QString LaunchChannel::socketPath() const
{
    return QDir(directory()).filePath(QStringLiteral("kerlo-broadcaster-%1.sock").arg(m_instance));
}

bool LaunchChannel::isListening() const
{
    return m_server && m_server->isListening();
}

LaunchChannel::StartResult LaunchChannel::start(const QStringList &arguments, int timeoutMs)
{
    m_error.clear();
    if (isListening())
        return Listening;
    if (!CommandLine::isValidInstanceName(m_instance)) {
        m_error = QStringLiteral("Invalid instance name \"%1\".").arg(m_instance);
        return Failed;
    }
    if (!ensurePrivateDirectory(directory(), &m_error))
        return Failed;

    const QString path = socketPath();
    // One starter at a time between the probe and listening.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(timeoutMs)) {
        m_error = QStringLiteral("Another start of this instance is in progress.");
        return Failed;
    }

    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(timeoutMs)) {
        if (!isPeerThisUser(&probe)) {
            m_error = QStringLiteral("The launch socket %1 belongs to another user.").arg(path);
            return Failed;
        }
        probe.write(encodeArguments(arguments));
        QByteArray answer;
        while (probe.state() == QLocalSocket::ConnectedState && !answer.contains('\n') &&
               (probe.bytesToWrite() > 0 ? probe.waitForBytesWritten(timeoutMs)
                                         : probe.waitForReadyRead(timeoutMs)))
            answer += probe.readAll();
        answer += probe.readAll();
        if (answer.startsWith(kAck))
            return Forwarded;
        m_error = QStringLiteral("The running instance did not take the launch link.");
        return Failed;
    }
    const auto err = probe.error();
    if (err != QLocalSocket::ServerNotFoundError && err != QLocalSocket::ConnectionRefusedError) {
        m_error = QStringLiteral("Cannot reach the running instance: %1").arg(probe.errorString());
        return Failed;
    }
    // Nobody behind it: a socket left by an earlier run.
    QFile::remove(path);

    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        m_error = QStringLiteral("Cannot open the launch socket: %1").arg(server->errorString());
        delete server;
        return Failed;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &LaunchChannel::onNewConnection);
    return Listening;
}

void LaunchChannel::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!isPeerThisUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A peer that sends nothing useful is dropped after a while.
        QTimer::singleShot(10000, socket, [socket]() { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void LaunchChannel::onReadyRead(QLocalSocket *socket)
{
    QByteArray buffer = socket->property("_buffer").toByteArray();
    buffer += socket->readAll();
    const int newline = buffer.indexOf('\n');
    if (newline < 0) {
        if (buffer.size() > kMaxMessageBytes)
            socket->abort();
        else
            socket->setProperty("_buffer", buffer);
        return;
    }
    socket->setProperty("_buffer", QVariant());
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    QStringList arguments;
    if (newline > kMaxMessageBytes || !decodeArguments(buffer.left(newline), &arguments)) {
        socket->abort();
        return;
    }
    socket->write(kAck);
    socket->flush();
    socket->disconnectFromServer();
    if (m_forwardToRuntime)
        MobileRuntime::instance()->postInvocation(arguments);
    emit received(arguments);
}
