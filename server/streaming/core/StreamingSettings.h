#pragma once

#include <QHostAddress>
#include <QString>

// The [streaming] and [secrets] sections of the shared settings file, over
// defaults for a local setup. Limits have defaults that tests may shorten.
struct StreamingSettings
{
    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = 1935;
    QString application = QStringLiteral("KerloBroadcaster");
    QString documentLibrary;
    QString sessionCheckBase;
    QByteArray sessionSecret; // never logged

    int handshakeTimeoutMs = 10000;
    int sessionCheckTimeoutMs = 10000;
    int pingIntervalMs = 15000; // a connection silent this long is pinged
    int idleTimeoutMs = 45000;  // and dropped when nothing at all arrives this long
    int terminateGraceMs = 3000;
    quint32 maxMessageSize = 4 * 1024 * 1024;
    qint64 maxPendingBytes = 16 * 1024 * 1024;
    qint64 maxQueuedBytes = 8 * 1024 * 1024;    // a player this far behind loses frames
    qint64 maxOutgoingBytes = 12 * 1024 * 1024; // a connection this far behind is dropped
    qint64 onDemandAheadBytes = 512 * 1024;     // on-demand reading waits while this much is queued
    int maxConnections = 4096;
    int maxStreamsPerConnection = 32;
    int maxMessagesPerSecond = 200; // calls and shared-object messages
    int chatBurst = 5;
    double chatPerSecond = 1.0;
    int maxChatLength = 1000;
    int maxChatHistory = 500;
    int maxNameLength = 64;
    int userListBatchMs = 100; // "user_map" changes after the first wait this long to go together

    // Reads the file; missing keys keep their defaults. False with *error when
    // the file exists but cannot be read or holds a bad value.
    bool loadFile(const QString &path, QString *error);
};
