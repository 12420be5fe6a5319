/*
 * Fills the screen with one attendee list and decides on each activation whether that list is
 * enabled. Swipes arrive from the recognizer, are reduced to +1 or -1 and end in onSwipe, where
 * only a left one leaves the screen.
 */
#include "broadcaster/android/views/AttendeeView.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/ViewNavigator.h"

#include <QVBoxLayout>

AttendeeView::AttendeeView(QWidget *parent, ClientContext *context)
    : CommonViewTemplate(HardwareKeyTable::Attendee, parent),
      m_context(context ? context : ClientContext::application()), m_list(new AttendeeList(this, m_context)),
      m_swipe(new SwipeRecognizer(this))
{
    setObjectName(QStringLiteral("attendeeView"));
    m_list->setObjectName(QStringLiteral("attendeeList"));
    if (BroadcasterConfig *c = m_context->configuration())
        setConfiguration(c);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_list);
    connect(m_swipe, &SwipeRecognizer::swiped, this,
            [this](SwipeRecognizer::Direction d) { onSwipe(d == SwipeRecognizer::Right ? 1 : -1); });
}

void AttendeeView::changeAttendeeListStatus(bool flag)
{
    m_list->setEnableAttendeeList(flag);
}

void AttendeeView::activate()
{
    CommonViewTemplate::activate();
    const BroadcasterConfig *c = m_context->configuration();
    const bool audience = !c || c->userType() == AppConstants::ROLE_TYPE_AUDIENCE;
    // Another role than audience gets the list without the public permission being looked at.
    m_list->setEnableAttendeeList(!audience || c->allowPublicAttendeeList());
}

void AttendeeView::onSwipe(int offsetX)
{
    // Runs before the direction check, so a right swipe also closes the help overlay while the
    // screen stays.
    dimissHelpOverlay();
    if (offsetX != -1)
        return;
    // The navigator is asked to pop its view, not this one by name, so a late swipe on a covered
    // screen has to stop here.
    if (ViewNavigator *n = navigator())
        if (n->activeView() == this && isActive())
            n->popView(slideLeft);
}
