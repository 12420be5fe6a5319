/*
 * Builds a stream from one slot of a list's data, or gives none when the slot holds no map or the
 * map has no streamName. The slot name only finds the entry and tells the own stream from others;
 * the stream's name comes from the entry itself.
 */
#include "broadcaster/model/Stream.h"

#include "broadcaster/model/LooseTruth.h"

std::optional<Stream> Stream::fromEntry(const QVariantMap &entries, const QString &slotName,
                                        const QString &ownStreamName)
{
    if (slotName.isEmpty())
        return std::nullopt;
    const QVariant value = entries.value(slotName);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap entry = value.toMap();
    const QString name = entry.value(QStringLiteral("streamName")).toString();
    // Streams are looked up by slot and played by this field; without it nothing can be played.
    if (name.isEmpty())
        return std::nullopt;
    // Case does not matter, so "HOST" is a host; an absent or different type makes a candidate.
    const bool host = entry.value(QStringLiteral("streamType")).toString().toLower() == QLatin1String("host");
    QString clientId = AppConstants::INVALID_CLIENT_ID;
    // The own entry keeps the sentinel even when it carries a clientId.
    if (slotName != ownStreamName) {
        const QString id = entry.value(QStringLiteral("clientId")).toString();
        if (!id.isEmpty())
            clientId = id;
    }
    return Stream(name, host ? HOST_TYPE : CANDIDATE_TYPE,
                  LooseTruth::field(entry, QStringLiteral("mutedPermanently")),
                  LooseTruth::wholeDegrees(entry.value(QStringLiteral("rotationAngle"))),
                  LooseTruth::field(entry, QStringLiteral("audioMuted")), clientId);
}
