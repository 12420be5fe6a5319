#include "broadcaster/component/KerloTabNavigator.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/event/AttendeeListChangeEvent.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/ui/EventDispatcher.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QWidget *page(QLabel *header, QWidget *content)
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    header->setStyleSheet(QStringLiteral("background:#1d2733;color:white;padding:6px;font-weight:bold;"));
    l->addWidget(header);
    l->addWidget(content, 1);
    return w;
}
} // namespace

KerloTabNavigator::KerloTabNavigator(QWidget *parent, ClientContext *context)
    : QWidget(parent), m_context(context ? context : ClientContext::application()),
      m_tabs(new QTabWidget(this)), m_chatHeader(new QLabel(QStringLiteral("Chat"))),
      m_attendeeHeader(new QLabel(QStringLiteral("Attendee List"))),
      m_chat(new ChatPanel(nullptr, m_context)), m_attendees(new AttendeeList(nullptr, m_context))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_tabs);
    m_tabs->addTab(page(m_chatHeader, m_chat), QStringLiteral("Chat"));
    m_tabs->addTab(page(m_attendeeHeader, m_attendees), QStringLiteral("Attendee List"));
}

bool KerloTabNavigator::isCandidate() const
{
    const BroadcasterConfig *c = m_context->configuration();
    return c && c->userType() == AppConstants::ROLE_TYPE_CANDIDATE;
}

void KerloTabNavigator::init()
{
    if (m_started)
        return;
    m_started = true;
    const BroadcasterConfig *c = m_context->configuration();
    m_attendees->setChatColumnEditable(c && c->userType() == AppConstants::ROLE_TYPE_HOST);
    EventDispatcher::addEventListener(
        m_attendees, AttendeeListChangeEvent::ATTENDEE_LIST_CHANGE,
        [this](UiEvent &e) {
            const auto &change = static_cast<AttendeeListChangeEvent &>(e);
            if (!change.viewEnabled)
                m_tabs->setTabText(1, QStringLiteral("Attendee List"));
            else if (change.listLength > 0)
                m_tabs->setTabText(1, QStringLiteral("Attendee List (%1)").arg(change.listLength));
        },
        0, this);
}

void KerloTabNavigator::enableChat(bool shown)
{
    if (isCandidate()) {
        const BroadcasterConfig *c = m_context->configuration();
        m_chatHeader->setText(c->allowPublicChats() ? QStringLiteral("Audience Chat Enabled")
                                                    : QStringLiteral("Audience Chat Disabled"));
    }
    m_chat->setEnableChat(shown);
}

void KerloTabNavigator::enableAttendeeList(bool shown)
{
    if (isCandidate()) {
        const BroadcasterConfig *c = m_context->configuration();
        m_attendeeHeader->setText(c->allowPublicAttendeeList()
                                      ? QStringLiteral("Audience Attendee List Enabled")
                                      : QStringLiteral("Audience Attendee List Disabled"));
    }
    m_attendees->setEnableAttendeeList(shown);
}

QString KerloTabNavigator::chatHeaderTitle() const
{
    return m_chatHeader->text();
}

QString KerloTabNavigator::attendeeHeaderTitle() const
{
    return m_attendeeHeader->text();
}

QString KerloTabNavigator::attendeeTabLabel() const
{
    return m_tabs->tabText(1);
}
