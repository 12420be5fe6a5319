#pragma once

#include "platform/ui/PopUpContainer.h"

#include <QPixmap>

class BusyIndicator;
class Host;
class MeetingList;

// The full-screen list of the signed-in host's meetings. The login screen disables the list and
// shows the busy indicator while a chosen meeting starts.
class MeetingListPopUp : public PopUpContainer
{
    Q_OBJECT
public:
    explicit MeetingListPopUp(QWidget *parent = nullptr, Host *host = nullptr);

    MeetingList *meetingListPopup = nullptr;
    BusyIndicator *bi = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QPixmap m_background;
};
