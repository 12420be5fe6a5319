#pragma once

#include <QHostAddress>
#include <QString>

// What the web service reads from the shared settings file, over defaults for a local setup.
class WebServiceSettings
{
public:
    QHostAddress address = QHostAddress::LocalHost;
    quint16 accountPort = 9090;
    quint16 broadcastPort = 8080;
    // Base of every absolute URL the service hands out, ending in "/". Empty: built from the
    // address and the port actually listened on.
    QString publicBaseUrl;
    QString database;
    QString documentLibrary;
    QString minimumAppVersion = QStringLiteral("1.0.0");
    int loginTokenLifetimeSeconds = 12 * 3600;

    QString streamingAddress = QStringLiteral("127.0.0.1");
    quint16 streamingPort = 1935;
    QString streamingApplication = QStringLiteral("KerloBroadcaster");

    QString adminUserName = QStringLiteral("KB0001");
    // Optional: passwords of the demo accounts; generated at seeding when empty.
    QString demoHostPassword;
    QString demoAdminPassword;

    QString sessionSecret;

    // Reads `file` (INI); a missing file keeps the defaults. False with `error` set on a bad value.
    bool load(const QString &file, QString *error);

    // "rtmp://address:port/application/"
    QString streamingBaseUrl() const;
    // "address:port", the server part of on-demand video addresses.
    QString streamingHostPort() const;
};
