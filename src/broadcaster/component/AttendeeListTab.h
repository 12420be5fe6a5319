#pragma once

#include <QWidget>

#include <memory>

class AttendeeList;
class AudiencePermissionControl;
class ClientContext;
class RemoteCaller;
class TabHeader;
class UiEvent;

// The tablet's attendee tab: a header above the attendee list. The host's header switches the
// public attendee list for the audience, and once started the tab sends each flip of a member's
// chat cell as "changeSingleAudienceChatStatus"; a candidate's header states whether the audience
// sees the list.
class AttendeeListTab : public QWidget
{
    Q_OBJECT
public:
    explicit AttendeeListTab(QWidget *parent = nullptr, ClientContext *context = nullptr);

    // Starts forwarding the grid's chat switches; before it a flip sends nothing.
    void init();
    void enableAttendeeList(bool flag);

    TabHeader *attendeeHeader() const { return m_header; }
    AttendeeList *attendeeList() const { return m_list; }
    AudiencePermissionControl *permissionControl() const { return m_change; }

    // Where the per-member switch goes; by default the context's streaming connection.
    void setRemoteCaller(std::shared_ptr<RemoteCaller> caller) { m_caller = std::move(caller); }

private:
    void chatStatusChanged(UiEvent &event);

    ClientContext *m_context;
    TabHeader *m_header;
    AttendeeList *m_list;
    AudiencePermissionControl *m_change = nullptr;
    std::shared_ptr<RemoteCaller> m_caller;
    bool m_started = false;
};
