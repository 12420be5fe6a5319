#pragma once

#include <QList>
#include <QVariant>

// The values a decoder numbers for later references, in the order they start.
// A reference costs a few bytes but stands for the whole value again once
// re-encoded, so the table also counts what references add (the expansion),
// and how deep each value nests (a reference placed deep inside another value
// nests as deep as what it stands for), for the decoder to cap.
class AmfReferenceTable
{
public:
    // Numbers a value that starts at offset start at nesting level depth; returns its index.
    int reserve(qint64 start, int depth);
    // The value at index is complete and ends at offset end.
    void fill(int index, const QVariant &value, qint64 end);

    bool contains(quint32 index) const { return index < quint32(m_slots.size()); }
    bool isDone(quint32 index) const { return m_slots[int(index)].done; }
    const QVariant &value(quint32 index) const { return m_slots[int(index)].value; }
    // What the value at index takes once written out, its own references expanded.
    qint64 expandedSize(quint32 index) const { return m_slots[int(index)].size; }
    // How many levels the value at index nests below its own.
    int height(quint32 index) const { return m_slots[int(index)].height; }

    // A value was read at nesting level depth (references: at depth plus their height).
    void noteDepth(int depth) { m_deepest = qMax(m_deepest, depth); }
    int deepest() const { return m_deepest; }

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
        int depth = 0;
        int deepestBefore = 0;
        int height = 0;
    };
    QList<Slot> m_slots;
    qint64 m_expansion = 0;
    int m_deepest = 0; // while a value is open: the deepest level inside it so far
};
