#pragma once

#include "core/ChatRateLimiter.h"
#include "core/ParticipantSink.h"

#include <QSet>
#include <QString>
#include <QVariantMap>

// One connected member of a broadcast. Its list entries live as long as it
// is connected, not as long as its stream is published.
struct Participant
{
    enum Role
    {
        Host = 1,
        Candidate = 2,
        Audience = 3
    };

    QString clientId;
    int role = Audience;
    QString userName;
    QString streamName;   // scope, "_", its stream id: the only name it may publish; none for audience
    QString memberKey;    // who it is across reconnects (address and name)
    QString sessionToken; // the host's, to know his own reconnect
    ParticipantSink *sink = nullptr;
    ChatRateLimiter chatLimiter;

    bool registered = false; // its camera stream is listed
    bool audioMuted = false;
    int rotationAngle = 0;
    bool mutedPermanently = false;
    bool chatBlocked = false;

    Participant(const ServerClock *clock, int chatBurst, double chatPerSecond)
        : chatLimiter(clock, chatBurst, chatPerSecond)
    {
    }

    QString roleText() const;
    QVariantMap liveEntry() const;
    QVariantMap streamEntry() const;
    QVariantMap userEntry() const;
};
