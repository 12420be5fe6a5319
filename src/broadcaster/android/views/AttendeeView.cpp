#include "broadcaster/android/views/AttendeeView.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/util/ClientContext.h"

#include <QVBoxLayout>

AttendeeView::AttendeeView(QWidget *parent, ClientContext *context)
    : CommonViewTemplate(HardwareKeyTable::Attendee, parent),
      m_context(context ? context : ClientContext::application()), m_list(new AttendeeList(this, m_context))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_list);
}

void AttendeeView::changeAttendeeListStatus(bool enabled)
{
    m_list->setEnableAttendeeList(enabled);
}

void AttendeeView::activate()
{
    CommonViewTemplate::activate();
    const BroadcasterConfig *c = m_context->configuration();
    const bool audience = !c || c->userType() == AppConstants::ROLE_TYPE_AUDIENCE;
    m_list->setEnableAttendeeList(!audience || c->allowPublicAttendeeList());
}
