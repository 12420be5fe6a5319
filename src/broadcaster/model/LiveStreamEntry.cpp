/*
 * Reads one loosely typed slot into a plain struct; a value that is not a map reads as an empty
 * one, giving empty names, false flags and angle 0.
 */
#include "broadcaster/model/LiveStreamEntry.h"

#include "broadcaster/model/LooseTruth.h"

LiveStreamEntry LiveStreamEntry::fromValue(const QVariant &value)
{
    const QVariantMap map = value.toMap();
    LiveStreamEntry e;
    e.userName = map.value(QStringLiteral("userName")).toString();
    e.clientId = map.value(QStringLiteral("clientId")).toString();
    e.audioMuted = LooseTruth::field(map, QStringLiteral("audioMuted"));
    e.rotationAngle = LooseTruth::wholeDegrees(map.value(QStringLiteral("rotationAngle")));
    e.mutedPermanently = LooseTruth::field(map, QStringLiteral("mutedPermanently"));
    return e;
}
