/*
 * Turns a participant's state into its role text and into the maps that describe it as a live
 * member, a stream and a user.
 */
#include "core/Participant.h"

QString Participant::roleText() const
{
    switch (role) {
    case Host:
        return QStringLiteral("host");
    case Candidate:
        return QStringLiteral("candidate");
    default:
        return QStringLiteral("audience");
    }
}

QVariantMap Participant::liveEntry() const
{
    // The angle goes out as a double, the number type of AMF0.
    return {{"userName", userName},
            {"clientId", clientId},
            {"audioMuted", audioMuted},
            {"rotationAngle", double(rotationAngle)},
            {"mutedPermanently", mutedPermanently}};
}

QVariantMap Participant::streamEntry() const
{
    // Every role other than Host reads as candidate here, unlike in roleText().
    return {{"streamName", streamName},
            {"streamType", role == Host ? QStringLiteral("host") : QStringLiteral("candidate")},
            {"clientId", clientId},
            {"userName", userName},
            {"audioMuted", audioMuted},
            {"mutedPermanently", mutedPermanently},
            {"rotationAngle", double(rotationAngle)}};
}

QVariantMap Participant::userEntry() const
{
    return {{"id", clientId}, {"userName", userName}, {"userType", roleText()}, {"chatBlocked", chatBlocked}};
}
