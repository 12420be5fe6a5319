#pragma once

#include "platform/ui/PopUpContainer.h"

#include <QPointer>

class QListWidget;
class ValueObjectList;

// The drop-down select's pop-up list: one row per item, showing its label.
// Each selection change of the list is sent again as the pop-up's change().
class SelectList : public PopUpContainer
{
    Q_OBJECT
public:
    explicit SelectList(QWidget *parent = nullptr);

    ValueObjectList *dataProvider() const { return m_dataProvider; }
    void setDataProvider(ValueObjectList *list);
    QListWidget *selectListDisplay() const { return m_list; }
    // The index selected in the list, -1 for none.
    int selectedIndex() const;

signals:
    void change(int oldIndex, int newIndex);

private:
    void fill();

    QPointer<ValueObjectList> m_dataProvider;
    QListWidget *m_list;
    int m_lastIndex = -1;
};
