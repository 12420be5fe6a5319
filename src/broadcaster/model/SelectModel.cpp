/*
 * Keeps a drop-down's list and selection, with pick() adding the user's "change" on top of the
 * shared setter.
 */
#include "broadcaster/model/SelectModel.h"

#include "broadcaster/model/ValueObjectList.h"

void SelectModel::setDataProvider(ValueObjectList *list)
{
    if (list == m_dataProvider)
        return;
    m_dataProvider = list;
    // Index 2 exists only from three items on. The selection is announced before the list itself.
    if (list && list->size() > DEFAULT_INDEX)
        setSelectedItem(list->at(DEFAULT_INDEX));
    emit propertyChange(QStringLiteral("dataProvider"));
}

void SelectModel::setSelectedItem(ValueObject *item)
{
    if (item == m_selectedItem)
        return;
    m_selectedItem = item;
    emit propertyChange(QStringLiteral("selectedItem"));
}

void SelectModel::pick(ValueObject *item)
{
    if (!item)
        return;
    // Values are compared, not pointers, so a different item with an equal value leaves the old
    // object selected.
    if (m_selectedItem && item->value() == m_selectedItem->value())
        return;
    setSelectedItem(item);
    emit change();
}
