/*
 * Holds the model and the column delegates itself, so that they outlast any one grid part. The
 * setters store a value and pass it to the current grid, if there is one; partAdded() hands
 * everything stored to a new grid before announcing it.
 */
#include "platform/ui/DataGrid.h"

#include "platform/ui/GridView.h"

#include <QAbstractItemDelegate>
#include <QEvent>

DataGrid::DataGrid(QWidget *parent) : SkinnableComponent(parent)
{
    setSkinState(QStringLiteral("normal"));
}

void DataGrid::setModel(QAbstractItemModel *model)
{
    m_model = model;
    if (m_grid)
        m_grid->setModel(model);
}

void DataGrid::setItemDelegateForColumn(int column, QAbstractItemDelegate *delegate)
{
    // A second delegate for the same column replaces the first.
    m_delegates.insert(column, delegate);
    if (m_grid)
        m_grid->setItemDelegateForColumn(column, delegate);
}

void DataGrid::partAdded(const QString &name, QWidget *part)
{
    if (name != QLatin1String("grid"))
        return;
    m_grid = qobject_cast<GridView *>(part);
    if (!m_grid)
        return;
    m_grid->setModel(m_model);
    for (auto it = m_delegates.constBegin(); it != m_delegates.constEnd(); ++it)
        m_grid->setItemDelegateForColumn(it.key(), it.value());
    emit gridInitialized(m_grid);
}

void DataGrid::partRemoved(const QString &name, QWidget *part)
{
    // The comparison keeps a newer grid in place if a different part is the one removed.
    if (name == QLatin1String("grid") && part == m_grid)
        m_grid = nullptr;
}

void DataGrid::changeEvent(QEvent *event)
{
    // isEnabled() also reflects disabled ancestors, so the state follows those too.
    if (event->type() == QEvent::EnabledChange)
        setSkinState(isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled"));
    SkinnableComponent::changeEvent(event);
}
