#pragma once

#include "broadcaster/model/LiveStreamEntry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The publishing strip's stream list: one tile per other participant in
// "live_stream_list" (ids video0, video1, ... never reused), the candidate's
// self-view, and the own stream's registration. Notices are emitted
// synchronously while a change list is worked through, element by element.
class StripStreamList : public QObject
{
    Q_OBJECT
public:
    static inline const QString LIVE_STREAM_LIST = QStringLiteral("live_stream_list");

    StripStreamList(bool host, const QString &ownStreamName, QObject *parent = nullptr);

    bool isHost() const { return m_host; }
    QString ownStreamName() const { return m_ownStreamName; }

    // The published stream reported "NetStream.Publish.Start": true when the
    // registration is to be sent now. It is sent once, also when a camera
    // switch republishes before the answer came.
    bool publishStarted();
    // The registration was answered: true the first time (open the live list,
    // raise "device initialized").
    bool registrationAnswered();
    bool isRegistrationSent() const { return m_registrationSent; }
    bool isRegistered() const { return m_registered; }

    // One sync of the live list: its data after the message and the change list.
    void applyChanges(const QVariantMap &data, const QVariantList &changes);

    // Tiles in arrival order.
    QStringList tileIds() const;
    QStringList tileStreamNames() const;
    QString tileId(const QString &streamName) const;
    QString streamNameOfTile(const QString &tileId) const;
    bool hasTile(const QString &streamName) const { return !tileId(streamName).isEmpty(); }
    int tileCounter() const { return m_counter; }

signals:
    void tileAdded(const QString &tileId, const QString &streamName, const LiveStreamEntry &entry);
    // "video property change" of a known participant.
    void tileChanged(const QString &streamName, bool muted, int rotationAngle);
    void tileRemoved(const QString &tileId, const QString &streamName);
    void selfViewShown(bool muted, int rotationAngle);
    void selfViewHidden();
    // A new participant whose player cannot be unmuted.
    void badFlash(const QString &userName);

private:
    struct Tile
    {
        QString id;
        QString streamName;
    };
    void change(const QString &name, const QVariant &value);
    void remove(const QString &name);

    bool m_host;
    QString m_ownStreamName;
    bool m_registrationSent = false;
    bool m_registered = false;
    int m_counter = 0;
    QList<Tile> m_tiles;
};
