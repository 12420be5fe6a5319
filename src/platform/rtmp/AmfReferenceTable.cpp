#include "platform/rtmp/AmfReferenceTable.h"

int AmfReferenceTable::reserve(qint64 start)
{
    Slot slot;
    slot.start = start;
    slot.expansionAtStart = m_expansion;
    m_slots.append(slot);
    return int(m_slots.size()) - 1;
}

void AmfReferenceTable::fill(int index, const QVariant &value, qint64 end)
{
    Slot &slot = m_slots[index];
    slot.value = value;
    slot.done = true;
    slot.size = (end - slot.start) + (m_expansion - slot.expansionAtStart);
}
