#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// nginx with its RTMP module on a free loopback port, application "live".
class NginxRtmp
{
public:
    NginxRtmp();
    ~NginxRtmp();
    // False with a reason when nginx or the module is missing or fails.
    bool start(QString *error);
    quint16 port() const { return m_port; }
    QString url(const QString &app = QStringLiteral("live")) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    quint16 m_port = 0;
};
