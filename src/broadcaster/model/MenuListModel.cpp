/*
 * Serves a list of borrowed MenuObj rows to a view and turns each row's iconTypeChanged into
 * dataChanged for its index. The model never deletes the rows.
 */
#include "broadcaster/model/MenuListModel.h"

#include "broadcaster/model/MenuObj.h"

MenuListModel::MenuListModel(QObject *parent) : QAbstractListModel(parent) {}

void MenuListModel::setRows(const QList<MenuObj *> &rows)
{
    beginResetModel();
    // The old connections captured old indexes; a row kept in the new list would otherwise also
    // report its former position.
    for (MenuObj *r : std::as_const(m_rows))
        disconnect(r, nullptr, this, nullptr);
    m_rows = rows;
    for (int i = 0; i < m_rows.size(); ++i)
        connect(m_rows[i], &MenuObj::iconTypeChanged, this,
                [this, i] { emit dataChanged(index(i), index(i)); });
    endResetModel();
}

int MenuListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MenuListModel::data(const QModelIndex &index, int role) const
{
    // value() gives null for a row out of range, including the -1 of an invalid index.
    const MenuObj *r = m_rows.value(index.row());
    if (!r)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return r->name;
    case DescriptionRole:
        return r->description;
    case IconTypeRole:
        return r->iconType();
    default:
        return {};
    }
}
