#pragma once

#include <QAbstractListModel>
#include <QList>

class MenuObj;

// The menu's rows for its list; a row whose icon type changes is reported changed.
class MenuListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int DescriptionRole = Qt::UserRole + 1;
    static constexpr int IconTypeRole = Qt::UserRole + 2;

    explicit MenuListModel(QObject *parent = nullptr);

    void setRows(const QList<MenuObj *> &rows);
    MenuObj *row(int index) const { return m_rows.value(index); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<MenuObj *> m_rows;
};
