#pragma once

#include "platform/ui/TabNavigator.h"

class AttendeeList;
class AttendeeListTab;
class ChatPanel;
class ChatTab;
class ClientContext;
class QVBoxLayout;
class UiEvent;

// The tablet's side tabs "Chat" and "Attendee List", both pages made with the navigator so their
// contents can be enabled while hidden. Once started, the attendee tab's label counts the
// attendees of an enabled list.
class KerloTabNavigator : public TabNavigator
{
    Q_OBJECT
public:
    static inline const QString TAB_STYLE_NAME = QStringLiteral("SarvikTabs");
    static inline const QString SELECTED_TAB_STYLE_NAME = QStringLiteral("selectedSarvikTabs");
    static constexpr int TAB_HEIGHT = 55;
    static constexpr int TAB_GAP = 5;

    explicit KerloTabNavigator(QWidget *parent = nullptr, ClientContext *context = nullptr);

    // Starts the attendee tab, then follows "attendee list change" to relabel the attendee tab.
    void init();
    void enableChat(bool flag);
    void enableAttendeeList(bool flag);

    ChatTab *chatTab() const { return m_chatTab; }
    AttendeeListTab *attendeeListTab() const { return m_attendeeListTab; }
    QWidget *attendeeListContainer() const { return m_attendeeListContainer; }
    ChatPanel *chatPanel() const;
    AttendeeList *attendeeList() const;
    QString chatHeaderTitle() const;
    QString attendeeHeaderTitle() const;
    QString attendeeTabLabel() const;

private:
    void attendeeListChangeHandler(UiEvent &event);

    ClientContext *m_context;
    ChatTab *m_chatTab;
    AttendeeListTab *m_attendeeListTab;
    QWidget *m_attendeeListContainer;
    bool m_started = false;
};
