#pragma once

#include "platform/ui/PopUpContainer.h"

#include <QList>

class BroadcasterConfig;
class MenuListModel;
class MenuObj;
class QListView;
class SkinnableList;

// The in-meeting menu: a list that drops down under the action bar. Its rows depend on the role
// only and are built once, when it is made; a tap on a row raises one event on the menu ("help",
// "chat", "camera changed", "audience setting", "phone host quit") or ends the app. It deletes
// itself once closed, after the events it raised have been delivered.
class MenuPopUp : public PopUpContainer
{
    Q_OBJECT
public:
    explicit MenuPopUp(QWidget *parent = nullptr, BroadcasterConfig *config = nullptr, double scaleFactor = 1,
                       int rowHeight = 64);
    ~MenuPopUp() override;

    void clear();

    QListView *menuList() const { return m_menuList; }
    // The list control that holds menuList and wears the list skin.
    SkinnableList *listControl() const { return m_listControl; }
    MenuObj *row(int index) const { return m_rows.value(index); }
    int rowCount() const { return int(m_rows.size()); }
    // Selects a row as a tap does.
    void selectRow(int index);

private:
    void selectionChangeHandler(int index);

    BroadcasterConfig *m_config;
    int m_role;
    QList<MenuObj *> m_rows;
    MenuListModel *m_model;
    SkinnableList *m_listControl;
    QListView *m_menuList;
};
