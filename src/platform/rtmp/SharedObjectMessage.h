#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// The body of a shared object message: the object's name, version and flags,
// then a list of events. A change event carrying several slots is read as one
// event per slot.
struct SharedObjectMessage
{
    enum EventType : quint8
    {
        Use = 1,
        Release = 2,
        RequestChange = 3,
        Change = 4,
        Success = 5,
        SendMessage = 6,
        Status = 7,
        Clear = 8,
        Remove = 9,
        RequestRemove = 10,
        UseSuccess = 11,
    };

    struct Event
    {
        quint8 type = 0;
        QString name;   // slot (change, success, remove), or status code
        QVariant value; // slot value (change), status level, or the message's values (send)

        bool operator==(const Event &o) const { return type == o.type && name == o.name && value == o.value; }
    };

    QString name;
    quint32 version = 0;
    bool persistent = false;
    QList<Event> events;

    static bool decode(const QByteArray &payload, SharedObjectMessage &out, QString *error);
    QByteArray encode() const;

    static Event event(quint8 type, const QString &name = {}, const QVariant &value = {});
};
