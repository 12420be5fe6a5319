/*
 * Puts a header above an attendee list and fits both to the role: a host gets a switch and
 * editable chat cells, a candidate a title that tells the audience's setting, and others a plain
 * title. After init, chat changes raised in the list are sent to the server from here. The list's
 * subscription is opened and closed through enableAttendeeList.
 */
#include "broadcaster/component/AttendeeListTab.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/AudiencePermissionControl.h"
#include "broadcaster/component/TabHeader.h"
#include "broadcaster/event/ChatStatusChangeEvent.h"
#include "broadcaster/model/RemoteCaller.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/ui/EventDispatcher.h"

#include <QVBoxLayout>

namespace {
QString candidateTitle(bool allowed)
{
    return allowed ? QStringLiteral("Audience Attendee List Enabled")
                   : QStringLiteral("Audience Attendee List Disabled");
}
} // namespace

AttendeeListTab::AttendeeListTab(QWidget *parent, ClientContext *context)
    : QWidget(parent), m_context(context ? context : ClientContext::application()),
      m_header(new TabHeader(this, m_context->scaleFactor())), m_list(new AttendeeList(this, m_context))
{
    m_header->setObjectName(QStringLiteral("attendeeHeader"));
    m_list->setObjectName(QStringLiteral("attendeeList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_header);
    column->addWidget(m_list, 1);

    const BroadcasterConfig *c = m_context->configuration();
    // Without a configuration the role is audience, so the host and candidate branches can use c
    // without a check.
    const int role = c ? c->userType() : AppConstants::ROLE_TYPE_AUDIENCE;
    if (role == AppConstants::ROLE_TYPE_HOST) {
        m_header->setTitle(QStringLiteral("Audience Attendee List"));
        m_header->setIsOn(c->allowPublicAttendeeList());
        m_header->setEnableSwitch(true);
        // The tab exists on tablets only, where the host's chat cells reach the server.
        m_list->setChatColumnEditable(true);
        m_change = AudiencePermissionControl::forTabHeader(AudiencePermission::PublicAttendeeList, m_header,
                                                           this, m_context);
    } else if (role == AppConstants::ROLE_TYPE_CANDIDATE) {
        m_header->setTitle(candidateTitle(c->allowPublicAttendeeList()));
    } else {
        m_header->setTitle(QStringLiteral("Attendee List"));
    }
}

void AttendeeListTab::init()
{
    // Keeps it to one listener however often init is called; with two, one click could be sent to
    // the server twice.
    if (m_started)
        return;
    m_started = true;
    EventDispatcher::addEventListener(
        this, ChatStatusChangeEvent::CHAT_STATUS_CHANGE, [this](UiEvent &e) { chatStatusChanged(e); }, 0,
        this);
}

void AttendeeListTab::enableAttendeeList(bool flag)
{
    const BroadcasterConfig *c = m_context->configuration();
    // The candidate's title is read from the configuration, not from the flag, so the
    // configuration must be updated before this call or the title shows the former setting.
    if (c && c->userType() == AppConstants::ROLE_TYPE_CANDIDATE)
        m_header->setTitle(candidateTitle(c->allowPublicAttendeeList()));
    m_list->setEnableAttendeeList(flag);
}

void AttendeeListTab::chatStatusChanged(UiEvent &event)
{
    const auto &change = static_cast<ChatStatusChangeEvent &>(event);
    // The order is the setting, then the id: switching chat on for user "42" sends true, "42".
    const QVariantList args{change.enabled(), change.userId()};
    if (m_caller) {
        m_caller->call(AppConstants::CHANGE_SINGLE_AUDIENCE_CHAT_STATUS, args);
        return;
    }
    // With no caller set, one is made for the connection of the moment and freed when the method
    // returns, so no connection is held between clicks.
    std::unique_ptr<RemoteCaller> caller(RemoteCaller::forConnection(m_context->connection()));
    caller->call(AppConstants::CHANGE_SINGLE_AUDIENCE_CHAT_STATUS, args);
}
