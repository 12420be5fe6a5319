#pragma once

#include "broadcaster/AppConstants.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// One stream on the main panel, built from a ready or broadcast list entry.
// Read-only once made.
class Stream
{
public:
    static constexpr int HOST_TYPE = 1;
    static constexpr int CANDIDATE_TYPE = 2;

    Stream(const QString &streamName, int streamType, bool isMutedPermanently = false, int rotationAngle = 0,
           bool isMuted = false, const QString &clientId = AppConstants::INVALID_CLIENT_ID)
        : m_streamName(streamName), m_streamType(streamType), m_clientId(clientId), m_isMuted(isMuted),
          m_rotationAngle(rotationAngle), m_isMutedPermanently(isMutedPermanently)
    {
    }

    // The entry under slotName in a list's data, or none when the slot name is
    // empty or the slot holds no entry. ownStreamName's entry gets the sentinel client id.
    static std::optional<Stream> fromEntry(const QVariantMap &entries, const QString &slotName,
                                           const QString &ownStreamName);

    QString streamName() const { return m_streamName; }
    int streamType() const { return m_streamType; }
    QString clientId() const { return m_clientId; }
    bool isMuted() const { return m_isMuted; }
    int rotationAngle() const { return m_rotationAngle; }
    bool isMutedPermanently() const { return m_isMutedPermanently; }
    bool isHost() const { return m_streamType == HOST_TYPE; }

private:
    QString m_streamName;
    int m_streamType;
    QString m_clientId;
    bool m_isMuted;
    int m_rotationAngle;
    bool m_isMutedPermanently;
};
