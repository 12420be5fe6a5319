#pragma once

#include "broadcaster/model/Meeting.h"

#include <QPointer>
#include <QWidget>

class Host;
class QLabel;
class QListWidget;
class ViewStates;

// The heading band over the list of the signed-in host's meetings, one row per meeting in the
// order of the host record, so that the list's selected index is the meeting's index there.
class MeetingList : public QWidget
{
    Q_OBJECT
public:
    // Shows the meetings of the host (by default the signed-in host of the application cache).
    explicit MeetingList(QWidget *parent = nullptr, Host *host = nullptr);

    QListWidget *meetingList = nullptr;
    QLabel *heading = nullptr;

    // The selected row, -1 when none is.
    int selectedIndex() const;
    QString currentState() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void applyState();

    ViewStates *m_states = nullptr;
    QPointer<Host> m_host;
};
