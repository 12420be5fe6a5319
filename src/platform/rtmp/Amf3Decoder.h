#pragma once

#include "platform/rtmp/AmfReferenceTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Reads one AMF3 value (the subset a peer sends behind the AMF0 switch marker
// with plain object encoding): undefined, null, Booleans, integers, doubles,
// strings, arrays and anonymous objects without custom serialisation. Every
// other type, typed objects included, is refused. Each value has its own
// reference tables.
class Amf3Decoder
{
public:
    Amf3Decoder(const QByteArray &data, int pos, int depth);

    bool decode(QVariant &out);
    int position() const { return m_pos; }
    // Bytes that references add when the value is written out again.
    qint64 expansion() const { return m_objects.expansion(); }
    // The deepest nesting level reached, references counted as deep as what they stand for.
    int deepest() const { return m_objects.deepest(); }
    QString errorString() const { return m_error; }

private:
    struct Traits
    {
        bool dynamic = false;
        QStringList sealed;
        qint64 namesSize = 0;
    };

    bool value(QVariant &out, int depth);
    bool readU29(quint32 &out);
    bool readString(QString &out);
    // Name/value pairs up to an empty name.
    bool readNamedValues(QVariantMap &out, int depth);
    bool readArray(QVariant &out, int depth);
    bool readObject(QVariant &out, int depth);
    bool objectReference(quint32 index, int start, int depth, QVariant &out);
    bool fail(const QString &message);
    bool addExtra(qint64 bytes, int at);
    bool truncated();

    const QByteArray &m_data;
    int m_pos;
    int m_depth;
    QString m_error;
    QStringList m_strings;

    AmfReferenceTable m_objects;
    QList<qint64> m_stringSizes;
    QList<Traits> m_traits;
};
