#pragma once

#include <QPointer>
#include <QWidget>

class Host;
class InteractiveIconItemRenderer;
class MeetingListModel;
class QLabel;
class QListView;
class SkinnableList;
class ViewStates;

// The heading band over the list of the signed-in host's meetings: a list view over a
// MeetingListModel, its rows painted by InteractiveIconItemRenderer, so that the list's selected
// index is the meeting's index in the host record. A tap selects its row, then raises one bubbling
// event by where it fell (the renderer's hitTest) and goes no further.
class MeetingList : public QWidget
{
    Q_OBJECT
public:
    // Shows the meetings of the host (by default the signed-in host of the application cache).
    explicit MeetingList(QWidget *parent = nullptr, Host *host = nullptr);

    QListView *meetingList = nullptr;
    QLabel *heading = nullptr;

    MeetingListModel *model() const { return m_model; }
    // The list control that holds meetingList and wears the list skin.
    SkinnableList *listControl() const { return m_listHost; }
    InteractiveIconItemRenderer *renderer() const { return m_renderer; }
    // Where a row is, in the coordinates of the list's viewport (where taps land).
    QRect rowRect(int row) const;

    // The selected row, -1 when none is.
    int selectedIndex() const;
    QString currentState() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyState();
    void tap(int row, const QPoint &pos);

    ViewStates *m_states = nullptr;
    SkinnableList *m_listHost = nullptr;
    MeetingListModel *m_model = nullptr;
    InteractiveIconItemRenderer *m_renderer = nullptr;
    int m_pressedRow = -1;
};
