#include "broadcaster/android/views/ChatView.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/util/ClientContext.h"

#include <QVBoxLayout>

ChatView::ChatView(QWidget *parent, ClientContext *context)
    : CommonViewTemplate(HardwareKeyTable::Chat, parent),
      m_context(context ? context : ClientContext::application()), m_chat(new ChatPanel(this, m_context))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_chat);
}

void ChatView::changeAudienceChat(bool enabled)
{
    m_chat->setEnableChat(enabled);
}

void ChatView::activate()
{
    CommonViewTemplate::activate();
    const BroadcasterConfig *c = m_context->configuration();
    const bool audience = !c || c->userType() == AppConstants::ROLE_TYPE_AUDIENCE;
    m_chat->setEnableChat(!audience || (c->allowPublicChats() && !c->chatBlocked));
    if (!m_replayed) {
        m_replayed = true;
        m_chat->initChatHistory();
    }
}

void ChatView::deactivate()
{
    CommonViewTemplate::deactivate();
    m_chat->unregisterChatObject();
}
