#pragma once

#include <QList>
#include <QVariant>

// The values a decoder numbers for later references, in the order they start.
// A reference costs a few bytes but stands for the whole value again once
// re-encoded, so the table also counts what references add (the expansion),
// for the decoder to cap.
class AmfReferenceTable
{
public:
    // Numbers a value that starts at offset start; returns its index.
    int reserve(qint64 start);
    // The value at index is complete and ends at offset end.
    void fill(int index, const QVariant &value, qint64 end);

    bool contains(quint32 index) const { return index < quint32(m_slots.size()); }
    bool isDone(quint32 index) const { return m_slots[int(index)].done; }
    const QVariant &value(quint32 index) const { return m_slots[int(index)].value; }
    // What the value at index takes once written out, its own references expanded.
    qint64 expandedSize(quint32 index) const { return m_slots[int(index)].size; }

    void addExpansion(qint64 bytes) { m_expansion += bytes; }
    qint64 expansion() const { return m_expansion; }

private:
    struct Slot
    {
        QVariant value;
        bool done = false;
        qint64 start = 0;
        qint64 expansionAtStart = 0;
        qint64 size = 0;
    };
    QList<Slot> m_slots;
    qint64 m_expansion = 0;
};
