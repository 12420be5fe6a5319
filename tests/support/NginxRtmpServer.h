#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// nginx with its RTMP module, started in the foreground on a free loopback
// port with its own configuration, pid and log files in a temporary folder.
// Serves application "live".
class NginxRtmpServer
{
public:
    static constexpr const char *ModulePath = "/usr/lib/nginx/modules/ngx_rtmp_module.so";

    NginxRtmpServer();
    ~NginxRtmpServer();

    // Players joining a live stream get video from its next key frame on.
    // Takes effect at the next start().
    void setWaitKey(bool on) { m_waitKey = on; }

    // Empty on success, else why it could not start.
    QString start();
    void stop();

    quint16 port() const { return m_port; }
    QString url(const QString &app = QStringLiteral("live")) const;
    QString log() const;
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
    bool m_waitKey = false;
};
