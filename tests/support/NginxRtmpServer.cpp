/*
 * Writes an nginx configuration into the temporary folder, runs nginx as a child process and
 * reports success once a TCP connection to its port is accepted. Each attempt takes a new port and
 * rewrites the file, so url() is meaningful only after start() has succeeded. The error log in the
 * same folder feeds both log() and the final failure message.
 */
#include "support/NginxRtmpServer.h"

#include "support/TestPorts.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

NginxRtmpServer::NginxRtmpServer() = default;

NginxRtmpServer::~NginxRtmpServer()
{
    // Runs while all members still exist; the folder is removed only after the process object is
    // gone.
    stop();
}

QString NginxRtmpServer::url(const QString &app) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(app);
}

QString NginxRtmpServer::log() const
{
    // Read afresh on each call; a log that cannot be opened gives an empty string.
    QFile f(m_dir.filePath("error.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString NginxRtmpServer::start()
{
    QString nginx = QStandardPaths::findExecutable("nginx");
    // The sbin folders are often absent from an ordinary user's PATH, hence the second search.
    if (nginx.isEmpty())
        nginx = QStandardPaths::findExecutable("nginx", {"/usr/sbin", "/usr/local/sbin"});
    if (nginx.isEmpty())
        return QStringLiteral("nginx is not installed (scripts/install-deps installs it)");
    if (!QFileInfo::exists(ModulePath))
        return QStringLiteral("%1 is missing (libnginx-mod-rtmp; scripts/install-deps installs it)")
            .arg(ModulePath);
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");

    // A port that is free now; another process may take it first, so retry.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = reserveTestPort();
        if (!m_port)
            return QStringLiteral("no free port");
        QFile conf(m_dir.filePath("nginx.conf"));
        if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write %1").arg(conf.fileName());
        // With daemon and master process off, the child that QProcess holds is the server itself,
        // so terminate() and kill() reach it. With m_waitKey set the application block reads "live
        // on; wait_key on;", otherwise just "live on;".
        conf.write(QStringLiteral("daemon off;\n"
                                  "master_process off;\n"
                                  "worker_processes 1;\n"
                                  "load_module %1;\n"
                                  "pid %2;\n"
                                  "error_log %3 info;\n"
                                  "events { worker_connections 128; }\n"
                                  "rtmp {\n"
                                  "  server {\n"
                                  "    listen 127.0.0.1:%4;\n"
                                  "    chunk_size 4096;\n"
                                  "    application live { live on;%5 }\n"
                                  "  }\n"
                                  "}\n")
                       .arg(ModulePath, m_dir.filePath("nginx.pid"), m_dir.filePath("error.log"))
                       .arg(m_port)
                       .arg(m_waitKey ? QStringLiteral(" wait_key on;") : QString())
                       .toUtf8());
        // Closing flushes the buffered text, which nginx must find complete when it starts.
        conf.close();
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(nginx,
                        {"-p", m_dir.path(), "-c", conf.fileName(), "-e", m_dir.filePath("error.log")});
        if (!m_process.waitForStarted(10000))
            return QStringLiteral("nginx did not start: %1").arg(m_process.errorString());
        QDeadlineTimer deadline(10000);
        // A started process may not be listening yet, so only an accepted connection counts.
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(500))
                return QString();
            QThread::msleep(50);
        }
        // QProcess refuses to start while it is still running, so this attempt must end before the
        // next.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    return QStringLiteral("nginx did not listen: %1").arg(log());
}

void NginxRtmpServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
