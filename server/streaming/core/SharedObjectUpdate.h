#pragma once

#include "core/SharedObjectEvent.h"

#include "platform/rtmp/RtmpMessage.h"

#include <QByteArray>
#include <QList>
#include <QVarLengthArray>

// One shared object message for every holder of the object: the body is
// encoded once, and chunked once per chunk size in use.
class SharedObjectUpdate
{
public:
    SharedObjectUpdate(const QString &name, quint32 version, const QList<QByteArray> &encodedEvents);

    const QString &name() const { return m_name; }
    quint32 version() const { return m_version; }
    RtmpMessage message() const { return m_message; }
    // The whole message chunked on its own (a full header first).
    QByteArray chunked(quint32 chunkSize);
    // The events read back, for holders that want them one by one.
    QList<SharedObjectEvent> events() const;

private:
    struct Chunked
    {
        quint32 chunkSize;
        QByteArray bytes;
    };
    QString m_name;
    quint32 m_version;
    RtmpMessage m_message;
    QVarLengthArray<Chunked, 1> m_chunked;
};
