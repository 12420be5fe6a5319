/*
 * Shows one chat pane and ties its work to the activation of the screen. Activation sets the chat
 * permission, replays the history once and starts listening for the pane's back event;
 * deactivation releases the pane and removes that listener. The back event and the right swipe
 * both end in pop(), while keys are handled by the base class.
 */
#include "broadcaster/android/views/ChatView.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/event/BackToPreviousEvent.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/ViewNavigator.h"

#include <QVBoxLayout>

ChatView::ChatView(QWidget *parent, ClientContext *context)
    : CommonViewTemplate(HardwareKeyTable::Chat, parent),
      m_context(context ? context : ClientContext::application()), m_chat(new ChatPanel(this, m_context)),
      m_swipe(new SwipeRecognizer(this))
{
    setObjectName(QStringLiteral("chatView"));
    m_chat->setObjectName(QStringLiteral("chatPanel"));
    if (BroadcasterConfig *c = m_context->configuration())
        setConfiguration(c);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_chat);
    connect(m_swipe, &SwipeRecognizer::swiped, this,
            [this](SwipeRecognizer::Direction d) { onSwipe(d == SwipeRecognizer::Right ? 1 : -1); });
}

void ChatView::changeAudienceChat(bool flag)
{
    m_chat->setEnableChat(flag);
}

void ChatView::activate()
{
    CommonViewTemplate::activate();
    // The permission first: a member who may not chat has the history cleared before the replay.
    const BroadcasterConfig *c = m_context->configuration();
    const bool audience = !c || c->userType() == AppConstants::ROLE_TYPE_AUDIENCE;
    // An audience member with public chat allowed but chatBlocked set gets false; for another role
    // neither flag is looked at.
    m_chat->setEnableChat(!audience || (c->allowPublicChats() && !c->chatBlocked));
    // The flag belongs to this screen object: coming back to the same one replays nothing, while a
    // newly built one starts over.
    if (!m_historyInitialized) {
        m_chat->initChatHistory();
        m_historyInitialized = true;
    }
    // Stays on for the rest of the run, on every screen.
    SoftKeyboard::instance()->setResizesScreen(true);
    // The handle is kept because deactivate needs it to remove this very listener. Left in place,
    // it would be joined by a second one on the next activation.
    m_backListener = EventDispatcher::addEventListener(
        this, BackToPreviousEvent::BACK_TO_PREVIOUS_EVENT, [this](UiEvent &e) { navigateBack(e); }, 0, this);
}

void ChatView::deactivate()
{
    m_chat->unregisterChatObject();
    m_chat->setFocusToDummy();
    // 0 stands for no listener, so a screen that never registered one skips the removal.
    if (m_backListener)
        EventDispatcher::removeEventListener(this, BackToPreviousEvent::BACK_TO_PREVIOUS_EVENT,
                                             m_backListener);
    m_backListener = 0;
    CommonViewTemplate::deactivate();
}

void ChatView::navigateBack(UiEvent &)
{
    pop();
}

void ChatView::onSwipe(int offsetX)
{
    // Either direction closes the overlay; only +1 goes on to leave, the mirror of the attendee
    // screen, where -1 does.
    dimissHelpOverlay();
    if (offsetX != 1)
        return;
    // deactivate makes the same call for the exits that do not begin with a swipe.
    m_chat->setFocusToDummy();
    pop();
}

void ChatView::pop()
{
    // Only the screen on top leaves: a late swipe on a covered screen pops nothing else.
    if (ViewNavigator *n = navigator())
        if (n->activeView() == this && isActive())
            n->popView(slideRight);
}
