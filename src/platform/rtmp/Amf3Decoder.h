#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Reads one AMF3 value (the subset a peer sends behind the AMF0 switch marker
// with plain object encoding): undefined, null, Booleans, integers, doubles,
// strings, arrays and objects without custom serialisation. Every other type is
// refused. Each value has its own reference tables.
class Amf3Decoder
{
public:
    Amf3Decoder(const QByteArray &data, int pos, int depth);

    bool decode(QVariant &out);
    int position() const { return m_pos; }
    QString errorString() const { return m_error; }

private:
    struct Traits
    {
        QString className;
        bool dynamic = false;
        QStringList sealed;
    };

    bool value(QVariant &out, int depth);
    bool readU29(quint32 &out);
    bool readString(QString &out);
    bool readArray(QVariant &out, int depth);
    bool readObject(QVariant &out, int depth);
    bool fail(const QString &message);
    bool truncated();

    const QByteArray &m_data;
    int m_pos;
    int m_depth;
    QString m_error;
    QStringList m_strings;
    QList<QVariant> m_objects;
    QList<bool> m_objectDone;
    QList<Traits> m_traits;
};
