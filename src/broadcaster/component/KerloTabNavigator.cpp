/*
 * Assembles the chat and attendee list pages into a two-tab navigator and keeps the second tab's
 * label in step with the attendee list. Both pages exist from construction on, so the enable calls
 * and the getters, which pass straight through to the tabs, work before init() is called. init()
 * starts the attendee tab and subscribes to list changes, and from then on the label follows those
 * events.
 */
#include "broadcaster/component/KerloTabNavigator.h"

#include "broadcaster/component/AttendeeListTab.h"
#include "broadcaster/component/ChatTab.h"
#include "broadcaster/component/TabHeader.h"
#include "broadcaster/event/AttendeeListChangeEvent.h"
#include "broadcaster/skin/SelectedTabSkin.h"
#include "broadcaster/skin/TabSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/ui/EventDispatcher.h"

#include <QVBoxLayout>

namespace {
// A vertical box filling its tab, holding a group that fills it, holding the content.
QWidget *pageFor(QWidget *content)
{
    // The content is reparented into the inner group, so it is destroyed together with the
    // returned page. The page itself has no parent yet; the caller has to hand it on.
    auto *box = new QWidget;
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    auto *group = new QWidget(box);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    content->setParent(group);
    groupLayout->addWidget(content);
    boxLayout->addWidget(group);
    return box;
}
} // namespace

// m_context is declared before the two tabs and so is initialised first; both tabs rely on that to
// receive the resolved context rather than a null argument.
KerloTabNavigator::KerloTabNavigator(QWidget *parent, ClientContext *context)
    : TabNavigator(parent), m_context(context ? context : ClientContext::application()),
      m_chatTab(new ChatTab(nullptr, m_context)), m_attendeeListTab(new AttendeeListTab(nullptr, m_context))
{
    setBorderVisible(false);
    setPaddings(QMargins(0, 0, 0, 0));
    setFocusRoundedCorners(QStringLiteral("tl tr bl br"));
    setTabOffset(0);
    setTabHeight(TAB_HEIGHT);
    setHorizontalGap(TAB_GAP);
    // The gaps between and around the tabs show a navy darker than either tab.
    setTabBarColor(QColor(0x14, 0x25, 0x36));
    setTabFont(AppFonts::font(QStringLiteral("HelveticaNeue"), 20 * m_context->scaleFactor()));
    setTabStyleName(TAB_STYLE_NAME);
    setSelectedTabTextStyleName(SELECTED_TAB_STYLE_NAME);
    // These are factories, not skins: each call returns a new object.
    setTabSkins([]() { return new TabSkin; }, []() { return new SelectedTabSkin; });
    m_chatTab->setObjectName(QStringLiteral("chatTab"));
    m_attendeeListTab->setObjectName(QStringLiteral("attendeeListTab"));
    // The order of the addTab calls matters: the attendee list must stay the second tab, as its
    // label is set and read by the fixed index 1.
    addTab(QStringLiteral("Chat"), pageFor(m_chatTab));
    m_attendeeListContainer = pageFor(m_attendeeListTab);
    m_attendeeListContainer->setObjectName(QStringLiteral("attendeeListContainer"));
    addTab(QStringLiteral("Attendee List"), m_attendeeListContainer);
}

ChatPanel *KerloTabNavigator::chatPanel() const
{
    return m_chatTab->chatPanel();
}

AttendeeList *KerloTabNavigator::attendeeList() const
{
    return m_attendeeListTab->attendeeList();
}

void KerloTabNavigator::init()
{
    // A repeated call would otherwise start the attendee tab again and register a second listener.
    if (m_started)
        return;
    m_started = true;
    m_attendeeListTab->init();
    EventDispatcher::addEventListener(
        this, AttendeeListChangeEvent::ATTENDEE_LIST_CHANGE,
        [this](UiEvent &e) { attendeeListChangeHandler(e); }, 0, this);
}

void KerloTabNavigator::attendeeListChangeHandler(UiEvent &event)
{
    // The cast relies on events of the type registered in init() being AttendeeListChangeEvent
    // objects. An enabled list of 12 reads "Attendee List (12)", and a negative length counts as
    // 0.
    const auto &change = static_cast<AttendeeListChangeEvent &>(event);
    // An enabled list that has emptied says so rather than keep its last count.
    if (change.viewEnabled)
        setTabLabel(1, QStringLiteral("Attendee List (%1)").arg(qMax(0, change.listLength)));
    else
        setTabLabel(1, QStringLiteral("Attendee List"));
}

void KerloTabNavigator::enableChat(bool flag)
{
    m_chatTab->enableChat(flag);
}

void KerloTabNavigator::enableAttendeeList(bool flag)
{
    m_attendeeListTab->enableAttendeeList(flag);
}

QString KerloTabNavigator::chatHeaderTitle() const
{
    return m_chatTab->chatHeader()->title();
}

QString KerloTabNavigator::attendeeHeaderTitle() const
{
    return m_attendeeListTab->attendeeHeader()->title();
}

QString KerloTabNavigator::attendeeTabLabel() const
{
    return tabLabel(1);
}
