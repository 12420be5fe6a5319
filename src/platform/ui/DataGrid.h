#pragma once

#include "platform/ui/SkinnableComponent.h"

#include <QHash>
#include <QPointer>

class GridView;
class QAbstractItemDelegate;
class QAbstractItemModel;

// A skinnable data grid: the skin makes the part "grid" (a GridView, with the header row as its
// horizontal header) and its background; the grid keeps the model and the cell delegates and
// hands them to each grid part it gets. Skin states "normal" and "disabled" follow the enabled flag.
class DataGrid : public SkinnableComponent
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const { return m_model; }
    // The delegate stays the caller's.
    void setItemDelegateForColumn(int column, QAbstractItemDelegate *delegate);

    GridView *grid() const { return m_grid; }

signals:
    // A grid part has arrived and holds the model and the delegates.
    void gridInitialized(GridView *grid);

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void partRemoved(const QString &name, QWidget *part) override;
    void changeEvent(QEvent *event) override;

private:
    QPointer<QAbstractItemModel> m_model;
    QHash<int, QPointer<QAbstractItemDelegate>> m_delegates;
    QPointer<GridView> m_grid;
};
