#pragma once

#include "broadcaster/model/ValueObjectList.h"

#include <QObject>
#include <QPointer>

// The drop-down select's rules. A new list selects its third item without a
// "change"; a pick announces "change" only when its value differs from the
// selection's. A list with fewer than three items leaves the selection as it
// was, and a pick while nothing is selected counts as a change.
class SelectModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_INDEX = 2;

    explicit SelectModel(QObject *parent = nullptr) : QObject(parent) {}

    ValueObjectList *dataProvider() const { return m_dataProvider; }
    void setDataProvider(ValueObjectList *list);
    ValueObject *selectedItem() const { return m_selectedItem; }
    // The owner's write: never a "change".
    void setSelectedItem(ValueObject *item);
    // The user's pick from the open list.
    void pick(ValueObject *item);

signals:
    // "dataProvider" or "selectedItem".
    void propertyChange(const QString &property);
    void change();

private:
    QPointer<ValueObjectList> m_dataProvider;
    QPointer<ValueObject> m_selectedItem;
};
