#pragma once

#include <QWidget>

class AudiencePermissionControl;
class ChatPanel;
class ClientContext;
class TabHeader;

// The tablet's chat tab: a header above the chat pane. The host's header switches public chat
// for the audience; a candidate's header states whether the audience may chat.
class ChatTab : public QWidget
{
    Q_OBJECT
public:
    explicit ChatTab(QWidget *parent = nullptr, ClientContext *context = nullptr);

    // A candidate's title follows the audience's permission as it stands now, not the argument;
    // the pane takes the argument.
    void enableChat(bool flag);

    TabHeader *chatHeader() const { return m_header; }
    ChatPanel *chatPanel() const { return m_chat; }
    // The host's switch change; nothing on other roles.
    AudiencePermissionControl *permissionControl() const { return m_change; }

private:
    ClientContext *m_context;
    TabHeader *m_header;
    ChatPanel *m_chat;
    AudiencePermissionControl *m_change = nullptr;
};
