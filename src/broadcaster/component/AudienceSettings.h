#pragma once

#include "platform/ui/PopUpContainer.h"

class AudiencePermissionControl;
class ClientContext;
class QLabel;
class ToggleSwitch;

// The host's audience settings: a transparent pop-up holding a shadowed panel with a close
// picture and the two permission switches, public chat and the public attendee list. Each flip
// runs that permission's change; the pop-up's opener gives it its size and place. It deletes
// itself once closed.
class AudienceSettings : public PopUpContainer
{
    Q_OBJECT
public:
    explicit AudienceSettings(QWidget *parent = nullptr, ClientContext *context = nullptr);

    // Sizes the pop-up to 0.9 of the view's width by 0.45 of its height (0.35 when the
    // application's scale factor is not 1) and centres it on the view.
    void placeOver(const QWidget *view);

    ToggleSwitch *audienceChatControl() const { return m_audienceChatControl; }
    ToggleSwitch *attendeeListControl() const { return m_attendeeListControl; }
    QWidget *closeButton() const { return m_closeButton; }
    QWidget *panel() const { return m_panel; }
    AudiencePermissionControl *chatSwitchHandler() const { return m_chatChange; }
    AudiencePermissionControl *attendeeListSwitchHandler() const { return m_listChange; }

private:
    ClientContext *m_context;
    QWidget *m_panel = nullptr;
    QWidget *m_closeButton = nullptr;
    ToggleSwitch *m_audienceChatControl = nullptr;
    ToggleSwitch *m_attendeeListControl = nullptr;
    AudiencePermissionControl *m_chatChange = nullptr;
    AudiencePermissionControl *m_listChange = nullptr;
};
