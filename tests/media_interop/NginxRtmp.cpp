/*
 * Runs a private nginx as a child process so that tests have an RTMP server on loopback. start()
 * picks a port, writes a configuration into the temporary directory, launches nginx and polls the
 * port until it accepts a connection. url() builds on the port stored by start(), so it is useful
 * only after start() has returned true.
 */
#include "NginxRtmp.h"

#include "support/TestPorts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {
const char *kModule = "/usr/lib/nginx/modules/ngx_rtmp_module.so";
}

NginxRtmp::NginxRtmp() = default;

NginxRtmp::~NginxRtmp()
{
    // Ask nginx to end, then kill it after five seconds. It must be gone before the members are
    // destroyed, since its log and pid file live in m_dir.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString NginxRtmp::url(const QString &app) const
{
    return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(app);
}

bool NginxRtmp::start(QString *error)
{
    if (!QFile::exists(QString::fromLatin1(kModule))) {
        *error = QStringLiteral("nginx RTMP module missing (run scripts/install-deps)");
        return false;
    }
    // A port that was free a moment ago; retried if another test takes it first.
    for (int attempt = 0; attempt < 5; ++attempt) {
        m_port = reserveTestPort();
        if (!m_port) {
            *error = QStringLiteral("no free port");
            return false;
        }
        const QString dir = m_dir.path();
        // With no daemon and no master process, the child that QProcess started is the server
        // itself, so terminate() and kill() reach it directly.
        const QString conf = QStringLiteral("load_module %1;\n"
                                            "daemon off;\nmaster_process off;\nworker_processes 1;\n"
                                            "error_log %2/error.log warn;\npid %2/nginx.pid;\n"
                                            "events { worker_connections 128; }\n"
                                            "rtmp { server { listen 127.0.0.1:%3; chunk_size 4096;\n"
                                            "  application live { live on; wait_key on; } } }\n")
                                 .arg(QString::fromLatin1(kModule), dir)
                                 .arg(m_port);
        QFile f(dir + QStringLiteral("/nginx.conf"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("cannot write nginx.conf");
            return false;
        }
        f.write(conf.toUtf8());
        f.close();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("nginx"), {"-p", dir, "-c", dir + QStringLiteral("/nginx.conf")});
        if (!m_process.waitForStarted(10000)) {
            *error = QStringLiteral("nginx did not start: ") + m_process.errorString();
            return false;
        }
        QElapsedTimer t;
        t.start();
        // A started process is not yet listening, hence the polling. The loop also ends when nginx
        // exits early, for instance because the port was taken.
        while (t.elapsed() < 10000 && m_process.state() == QProcess::Running) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            if (s.waitForConnected(500))
                return true;
            QThread::msleep(50);
        }
        // The next attempt reuses this QProcess, which refuses to start while its child runs.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    *error = QStringLiteral("nginx did not listen");
    return false;
}
