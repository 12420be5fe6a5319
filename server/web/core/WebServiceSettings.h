#pragma once

#include "web/core/HttpTransport.h"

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

    // The start of every host's stream id, followed by the broadcast id (the app's built-in default).
    QString defaultStreamId = QStringLiteral("mobile_user_stream_id");

    // Threads, connection caps and time-outs of each of the two listeners.
    HttpLimits http;
    // Password checks run on this many threads at most (each takes tens of megabytes for a moment).
    int hashThreads = 2;
    // Failed sign-ins allowed per account name and per client address in one window.
    int signInFailuresPerName = 10;
    int signInFailuresPerAddress = 10;
    int signInFailureWindowSeconds = 60;

    // Reads `file` (INI); a missing file keeps the defaults. False with `error` set on a bad value.
    bool load(const QString &file, QString *error);

    // "rtmp://address:port/application/"
    QString streamingBaseUrl() const;
    // "address:port", the server part of on-demand video addresses.
    QString streamingHostPort() const;
};
