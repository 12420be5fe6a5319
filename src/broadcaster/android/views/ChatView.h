#pragma once

#include "broadcaster/android/views/CommonViewTemplate.h"

class ChatPanel;
class ClientContext;

// The phone chat screen: one chat pane. Enabled on each activation (an audience member's only
// while public chat is allowed and his own is not blocked); the history is replayed on the first.
// Back pops it with slideRight.
class ChatView : public CommonViewTemplate
{
    Q_OBJECT
public:
    explicit ChatView(QWidget *parent = nullptr, ClientContext *context = nullptr);

    void changeAudienceChat(bool enabled);
    ChatPanel *chatPanel() const { return m_chat; }

protected:
    void activate() override;
    void deactivate() override;

private:
    ClientContext *m_context;
    ChatPanel *m_chat;
    bool m_replayed = false;
};
