#pragma once

#include "core/ServerLog.h"
#include "core/StaticSessionChecker.h"
#include "core/StreamingServer.h"

#include <QVariantList>
#include <memory>

// An in-process server on a free loopback port with a fixed session table:
// one host, one candidate and one audience token for the scope "Office_5".
struct StreamingTestServer
{
    static QString token(char digit) { return QString(96, QChar(digit)); }
    static QString hostToken() { return token('1'); }
    static QString candidateToken() { return token('2'); }
    static QString audienceToken() { return token('3'); }
    // The host's stream id as the web service forms it: the default id and the broadcast id.
    static QString hostStreamId() { return "mobile_user_stream_id5"; }
    static QString hostStreamName() { return "Office_5_" + hostStreamId(); }
    static QString sessionUrl(const QString &t) { return "http://127.0.0.1:9/broadcast/API/session/" + t; }

    StaticSessionChecker checker;
    StreamingSettings settings;
    // Replaced before start() by tests that move time by hand.
    const ServerClock *clock = ServerClock::system();
    std::unique_ptr<StreamingServer> server;

    explicit StreamingTestServer(int attendeeLimit = 200, const StreamingSettings &base = {}) : settings(base)
    {
        ServerLog::setEnabled(qEnvironmentVariableIsSet("KERLO_SERVER_LOG"));
        settings.address = QHostAddress::LocalHost;
        settings.port = 0;
        for (int role = 1; role <= 3; ++role) {
            SessionInfo s;
            s.role = role;
            s.scopeId = "Office_5";
            s.broadcastId = "5";
            s.attendeeLimit = attendeeLimit;
            s.allowPublicChats = true;
            s.allowPublicAttendeeList = true;
            s.hostDisplayName = "Dr. Host";
            s.hostStreamId = hostStreamId();
            checker.insert(token(char('0' + role)), s);
        }
    }

    bool start()
    {
        server = std::make_unique<StreamingServer>(settings, &checker, nullptr, clock);
        QString error;
        return server->listen(&error);
    }
    quint16 port() const { return server->port(); }
    QString app() const { return "KerloBroadcaster/Office_5"; }

    // The seven connect arguments.
    static QVariantList args(const QString &name, const QString &streamId, int role, const QString &token)
    {
        return {name, streamId, double(role), QString(), sessionUrl(token), 500.0, true};
    }
};
