/*
 * Turns the change list of the live streams into tile and self-view signals. applyChanges hands
 * each element in order to change or remove, which update m_tiles before they emit, so a directly
 * connected listener that queries the list sees the new state. The two registration flags only go
 * from false to true, so publishStarted and registrationAnswered each return true once in the
 * object's life.
 */
#include "broadcaster/model/StripStreamList.h"

StripStreamList::StripStreamList(bool host, const QString &ownStreamName, QObject *parent)
    : QObject(parent), m_host(host), m_ownStreamName(ownStreamName)
{
}

bool StripStreamList::publishStarted()
{
    if (m_registrationSent)
        return false;
    m_registrationSent = true;
    return true;
}

bool StripStreamList::registrationAnswered()
{
    if (m_registered)
        return false;
    m_registered = true;
    return true;
}

void StripStreamList::applyChanges(const QVariantMap &data, const QVariantList &changes)
{
    for (const QVariant &element : changes) {
        const QVariantMap e = element.toMap();
        const QString code = e.value(QStringLiteral("code")).toString();
        const QString name = e.value(QStringLiteral("name")).toString();
        if (code == QLatin1String("change")) {
            // A slot deleted later in the same message has no value to read.
            if (!data.contains(name))
                continue;
            change(name, data.value(name));
        } else if (code == QLatin1String("delete")) {
            remove(name);
        }
    }
}

void StripStreamList::change(const QString &name, const QVariant &value)
{
    const LiveStreamEntry entry = LiveStreamEntry::fromValue(value);
    if (name == m_ownStreamName) {
        // The own stream never gets a tile, whatever came before.
        if (!m_host)
            emit selfViewShown(entry.audioMuted, entry.rotationAngle);
        return;
    }
    if (name.isEmpty())
        return;
    if (!hasTile(name)) {
        // The counter only goes up: if video0 is removed while video1 stays, the next newcomer is
        // video2, so an old id cannot come to mean another tile.
        const QString id = QStringLiteral("video") + QString::number(m_counter++);
        m_tiles.append({id, name});
        emit tileAdded(id, name, entry);
        if (entry.mutedPermanently)
            emit badFlash(entry.userName);
    } else {
        emit tileChanged(name, entry.audioMuted, entry.rotationAngle);
    }
}

void StripStreamList::remove(const QString &name)
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles.at(i).streamName == name) {
            // A copy, because the signal still needs the id after the tile has left the list. One
            // match is enough, since change adds a tile only for a name that has none.
            const Tile tile = m_tiles.takeAt(i);
            emit tileRemoved(tile.id, tile.streamName);
            return;
        }
    }
    // Reached only when no tile has this name; an unknown name that is not the own stream emits
    // nothing.
    if (name == m_ownStreamName)
        emit selfViewHidden();
}

QStringList StripStreamList::tileIds() const
{
    QStringList out;
    for (const Tile &t : m_tiles)
        out << t.id;
    return out;
}

QStringList StripStreamList::tileStreamNames() const
{
    QStringList out;
    for (const Tile &t : m_tiles)
        out << t.streamName;
    return out;
}

// An unknown name gives an empty text, which hasTile takes as "no tile"; real ids start with
// "video" and are never empty.
QString StripStreamList::tileId(const QString &streamName) const
{
    for (const Tile &t : m_tiles)
        if (t.streamName == streamName)
            return t.id;
    return {};
}

QString StripStreamList::streamNameOfTile(const QString &tileId) const
{
    for (const Tile &t : m_tiles)
        if (t.id == tileId)
            return t.streamName;
    return {};
}
