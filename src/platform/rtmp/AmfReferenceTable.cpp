#include "platform/rtmp/AmfReferenceTable.h"

int AmfReferenceTable::reserve(qint64 start, int depth)
{
    Slot slot;
    slot.start = start;
    slot.expansionAtStart = m_expansion;
    // Values open and close nested, so the enclosing value's deepest level is kept in the slot.
    slot.depth = depth;
    slot.deepestBefore = m_deepest;
    m_deepest = depth;
    m_slots.append(slot);
    return int(m_slots.size()) - 1;
}

void AmfReferenceTable::fill(int index, const QVariant &value, qint64 end)
{
    Slot &slot = m_slots[index];
    slot.value = value;
    slot.done = true;
    slot.size = (end - slot.start) + (m_expansion - slot.expansionAtStart);
    slot.height = m_deepest - slot.depth;
    m_deepest = qMax(slot.deepestBefore, m_deepest);
}
