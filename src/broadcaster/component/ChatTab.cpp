/*
 * Puts a role-dependent header above the chat panel and passes enabling on to it. The role is read
 * at construction for the header's layout, and again in enableChat for a candidate's title.
 */
#include "broadcaster/component/ChatTab.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AudiencePermissionControl.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/component/TabHeader.h"
#include "broadcaster/util/ClientContext.h"

#include <QVBoxLayout>

namespace {
QString candidateTitle(bool allowed)
{
    return allowed ? QStringLiteral("Audience Chat Enabled") : QStringLiteral("Audience Chat Disabled");
}
} // namespace

// The context is initialised first because the header and the panel are built from it.
ChatTab::ChatTab(QWidget *parent, ClientContext *context)
    : QWidget(parent), m_context(context ? context : ClientContext::application()),
      m_header(new TabHeader(this, m_context->scaleFactor())), m_chat(new ChatPanel(this, m_context))
{
    m_header->setObjectName(QStringLiteral("chatHeader"));
    m_chat->setObjectName(QStringLiteral("chatPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_chat, 1);

    const BroadcasterConfig *c = m_context->configuration();
    // A missing configuration counts as audience, so the host and candidate branches can use c
    // without a check.
    const int role = c ? c->userType() : AppConstants::ROLE_TYPE_AUDIENCE;
    if (role == AppConstants::ROLE_TYPE_HOST) {
        m_header->setTitle(QStringLiteral("Audience Chat"));
        m_header->setIsOn(c->allowPublicChats());
        m_header->setEnableSwitch(true);
        // Created after the switch has its starting position, so that setting cannot reach the
        // control as a change by the host.
        m_change = AudiencePermissionControl::forTabHeader(AudiencePermission::PublicChat, m_header, this,
                                                           m_context);
    } else if (role == AppConstants::ROLE_TYPE_CANDIDATE) {
        m_header->setTitle(candidateTitle(c->allowPublicChats()));
    } else {
        m_header->setTitle(QStringLiteral("Chat"));
    }
}

void ChatTab::enableChat(bool flag)
{
    const BroadcasterConfig *c = m_context->configuration();
    // With the audience's chat off, a candidate's enableChat(true) gives the title "Audience Chat
    // Disabled" above a working panel.
    if (c && c->userType() == AppConstants::ROLE_TYPE_CANDIDATE)
        m_header->setTitle(candidateTitle(c->allowPublicChats()));
    m_chat->setEnableChat(flag);
}
