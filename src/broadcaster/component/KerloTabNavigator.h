#pragma once

#include <QWidget>

class AttendeeList;
class ChatPanel;
class ClientContext;
class QLabel;
class QTabWidget;

// The tablet's side tabs "Chat" and "Attendee List", both made at once. The chat tab holds the
// chat pane, the attendee tab the attendee list, each under a header title.
class KerloTabNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit KerloTabNavigator(QWidget *parent = nullptr, ClientContext *context = nullptr);

    // Starts the attendee tab and its relabelling on each change of the list.
    void init();
    void enableChat(bool shown);
    void enableAttendeeList(bool shown);

    QTabWidget *tabs() const { return m_tabs; }
    ChatPanel *chatPanel() const { return m_chat; }
    AttendeeList *attendeeList() const { return m_attendees; }
    QString chatHeaderTitle() const;
    QString attendeeHeaderTitle() const;
    QString attendeeTabLabel() const;

private:
    bool isCandidate() const;

    ClientContext *m_context;
    QTabWidget *m_tabs;
    QLabel *m_chatHeader;
    QLabel *m_attendeeHeader;
    ChatPanel *m_chat;
    AttendeeList *m_attendees;
    bool m_started = false;
};
