#pragma once

#include "platform/rtmp/SharedObject.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class AttendeeCollection;
class AttendeeRoleCellItemRenderer;
class AttendeeSortModel;
class ChatStatusCellItemRenderer;
class ClientContext;
class DataGrid;
class GridView;
class QStackedWidget;
class ViewStates;

// The attendee list: a grid of the application-wide attendee collection (name, role and chat
// columns, sorted by name with a collator, no selection), fed by the app's one "user_map"
// subscription. States "enableList" (the grid) and "disableList" (a notice). Every change of the
// collection raises "attendee list change"; a click on an editable chat cell raises
// "chat status change".
class AttendeeList : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString currentState READ currentState)
public:
    static inline const QString ATTENDEE_SO = QStringLiteral("user_map");
    static inline const QString STATE_ENABLE_LIST = QStringLiteral("enableList");
    static inline const QString STATE_DISABLE_LIST = QStringLiteral("disableList");

    explicit AttendeeList(QWidget *parent = nullptr, ClientContext *context = nullptr);

    void setEnableAttendeeList(bool enable);
    void unregisterAttendeeObject();
    // Where a chat switch is sent: only there is the chat column editable.
    void setChatColumnEditable(bool editable);
    bool isChatColumnEditable() const;

    QString currentState() const;
    QString selectionMode() const { return QStringLiteral("none"); }
    DataGrid *attendeeListTable() const { return m_table; }
    GridView *grid() const;
    AttendeeSortModel *sortedModel() const { return m_sorted; }
    AttendeeCollection *collection() const;
    ChatStatusCellItemRenderer *chatCell() const { return m_chatCell; }

private:
    void init();
    void onGridInitialized(GridView *grid);
    void reportChange();

    ClientContext *m_context;
    ViewStates *m_states;
    QStackedWidget *m_pages = nullptr;
    DataGrid *m_table = nullptr;
    AttendeeSortModel *m_sorted = nullptr;
    AttendeeRoleCellItemRenderer *m_roleCell = nullptr;
    ChatStatusCellItemRenderer *m_chatCell = nullptr;
    bool m_phone = true;
};
