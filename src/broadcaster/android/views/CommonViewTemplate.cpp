/*
 * Gives the screens a common action bar with broadcast indicator, logo and menu button, along with
 * the popup menu, the help overlay and the key handling. The indicator picture is shared by all
 * screens, and a change repaints the label of each one still alive. activate hooks the screen into
 * keys, help events, focus changes and the application's events, and deactivate undoes this, so
 * the two calls must pair up. A menu choice arrives as an event, closes the menu first and then
 * takes effect according to the screen on top, which need not be this one.
 */
#include "broadcaster/android/views/CommonViewTemplate.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/AssetImage.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AudienceSettings.h"
#include "broadcaster/component/HelpOverlay.h"
#include "broadcaster/component/MenuPopUp.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/AudienceSettingEvent.h"
#include "broadcaster/event/CameraChangeEvent.h"
#include "broadcaster/event/ChatEvent.h"
#include "broadcaster/event/ConfirmEvent.h"
#include "broadcaster/event/HelpEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/KeyboardUiEvent.h"
#include "platform/ui/ViewNavigator.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
// Null until the first change, which indicatorIcon() reads as the off picture. The pointer owns
// nothing, so the image handed in must outlive its use here.
const AssetImage *s_indicatorIcon = nullptr;
int s_indicatorChanges = 0;
QList<QPointer<QLabel>> &indicators()
{
    // The guarded pointers turn null when a screen's label is destroyed, and the repaint loop
    // skips those entries.
    static QList<QPointer<QLabel>> list;
    return list;
}
// A picture fitted into a label (the catalogue renders it at the screen's pixel ratio).
void showPicture(QLabel *label, const AssetImage &image)
{
    label->setPixmap(image.pixmap(label->size()));
}
void showIcon(QLabel *label)
{
    showPicture(label, CommonViewTemplate::indicatorIcon());
}
// The ancestor counts as inside itself, and a null widget is never inside. Focus changes rely on
// this, since Qt reports null when no widget has the focus.
bool inside(const QWidget *w, const QWidget *ancestor)
{
    return w && ancestor && (w == ancestor || ancestor->isAncestorOf(w));
}
} // namespace

const AssetImage &CommonViewTemplate::indicatorIcon()
{
    return s_indicatorIcon ? *s_indicatorIcon : AssetConstants::IMAGE_ONAIR_OFF();
}

int CommonViewTemplate::indicatorChangeCount()
{
    return s_indicatorChanges;
}

void CommonViewTemplate::setIndicatorIcon(const AssetImage &icon)
{
    // Compared by address, as catalogue images have identity. Setting the off picture before any
    // other is therefore no change and does not raise the counter.
    if (&icon == &indicatorIcon())
        return;
    s_indicatorIcon = &icon;
    ++s_indicatorChanges;
    for (const QPointer<QLabel> &l : std::as_const(indicators()))
        if (l)
            showIcon(l);
}

void CommonViewTemplate::synchIndicator()
{
    // Reads the flag at the moment of the call, so it has to run after isBCOn has been updated.
    setIndicatorIcon(ApplicationCache::isBCOn ? AssetConstants::IMAGE_ONAIR_ON()
                                              : AssetConstants::IMAGE_ONAIR_OFF());
}

CommonViewTemplate::CommonViewTemplate(HardwareKeyTable::Screen screen, QWidget *parent)
    : View(parent), m_screen(screen), m_bcIndicator(new QLabel), m_title(new QLabel),
      m_menuButton(new QPushButton)
{
    const DeviceMetrics metrics = DeviceMetrics::current();
    // The other sizes derive from this one. At 56 the indicator is 112 by 44, the title 168 by 48,
    // the menu button 56 by 56 and its icon 37 by 37, as the division drops the fraction.
    const int barHeight = metrics.scaledInt(56);
    m_bcIndicator->setObjectName(QStringLiteral("bcIndicator"));
    // Fixed before showIcon, because the picture is rendered for the size the label has at that
    // moment.
    m_bcIndicator->setFixedSize(barHeight * 2, barHeight - 12);
    m_bcIndicator->setAlignment(Qt::AlignCenter);
    showIcon(m_bcIndicator);
    indicators() << m_bcIndicator;
    m_title->setObjectName(QStringLiteral("titleContent"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedSize(barHeight * 3, barHeight - 8);
    // The action bar is dark: the logo drawn for dark ground.
    showPicture(m_title, AssetConstants::IMAGE_LOGO_DARK());
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setFixedSize(barHeight, barHeight);
    m_menuButton->setFlat(true);
    m_menuButton->setIcon(QIcon(AssetConstants::IMAGE_MENU_ICON().pixmap(QSize(barHeight, barHeight))));
    m_menuButton->setIconSize(QSize(barHeight * 2 / 3, barHeight * 2 / 3));
    // If the button took the focus, pressing it would close an open menu through onFocusChanged,
    // and the click that follows would then open it again.
    m_menuButton->setFocusPolicy(Qt::NoFocus);
    connect(m_menuButton, &QPushButton::clicked, this, [this] { onClick(); });
    setNavigationContent(m_bcIndicator);
    setTitleContent(m_title);
    setActionContent(m_menuButton);
}

CommonViewTemplate::~CommonViewTemplate()
{
    // No focus handling while the menu goes with this screen.
    if (m_focusConnection)
        disconnect(m_focusConnection);
    if (m_menu)
        delete m_menu.data();
    // After deactivate the handle is 0, so this acts only for a screen destroyed while still
    // active.
    if (m_keyListener)
        EventDispatcher::removeEventListener(EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN,
                                             m_keyListener);
    if (qApp)
        qApp->removeEventFilter(this);
}

BroadcasterConfig *CommonViewTemplate::configuration() const
{
    // The screen's own configuration wins over the shared one. The result can still be null, so
    // callers check it.
    return m_config ? m_config.data() : ApplicationCache::configuration();
}

bool CommonViewTemplate::isMenuOpen() const
{
    // A menu that is still closing counts as closed, so a tap on the button during that time opens
    // a new one.
    return m_menu && m_menu->isOpen() && !m_menu->isClosing();
}

CommonViewTemplate *CommonViewTemplate::activeScreen()
{
    // Without a navigator, or with another kind of view on top, the answer is this screen, so
    // callers never get null.
    if (ViewNavigator *n = navigator())
        if (auto *v = qobject_cast<CommonViewTemplate *>(n->activeView()))
            return v;
    return this;
}

void CommonViewTemplate::dismissMenu(UiEvent *)
{
    if (!m_menu)
        return;
    m_menu->clear();
    m_menu->close();
    // Must keep the order in which onClick registers the listeners, because types and handles are
    // matched by index. A new menu event has to be added at the same position in both lists.
    const QStringList types{HelpEvent::HELP, ChatEvent::CHAT, CameraChangeEvent::CAMERA_CHANGED,
                            AudienceSettingEvent::AUDIENCE_SETTING_EVENT};
    for (int i = 0; i < m_menuListeners.size(); ++i)
        EventDispatcher::removeEventListener(m_menu, types[i], m_menuListeners[i]);
    // With the list empty, a repeated call while the menu is still there removes no listener
    // twice.
    m_menuListeners.clear();
}

void CommonViewTemplate::onClick(UiEvent *)
{
    if (isMenuOpen()) {
        dismissMenu();
        return;
    }
    BroadcasterConfig *config = configuration();
    const int buttonHeight = m_menuButton->height();
    // Without a configuration the menu is built as for an audience member, with four rows.
    const int role = config ? config->userType() : AppConstants::ROLE_TYPE_AUDIENCE;
    const bool fiveRows = role == AppConstants::ROLE_TYPE_HOST || role == AppConstants::ROLE_TYPE_CANDIDATE;
    // With a button height of 56, five rows give 56 * 6 + 50 = 386 and a row height of 77; four
    // rows give 56 * 5 + 35 = 315 and a row height of 78.
    const int h = fiveRows ? buttonHeight * 6 + 50 : buttonHeight * 5 + 35;
    // The rows share the menu's height.
    m_menu = new MenuPopUp(this, config, DeviceMetrics::current().scaleFactor(), h / (fiveRows ? 5 : 4));
    m_menuListeners = {
        EventDispatcher::addEventListener(
            m_menu, HelpEvent::HELP, [this](UiEvent &e) { helpHandler(e); }, 0, this),
        EventDispatcher::addEventListener(
            m_menu, ChatEvent::CHAT, [this](UiEvent &e) { chatHandler(e); }, 0, this),
        EventDispatcher::addEventListener(
            m_menu, CameraChangeEvent::CAMERA_CHANGED, [this](UiEvent &e) { cameraChangeHanler(e); }, 0,
            this),
        EventDispatcher::addEventListener(
            m_menu, AudienceSettingEvent::AUDIENCE_SETTING_EVENT,
            [this](UiEvent &e) { audienceSettingHanler(e); }, 0, this),
    };
    QWidget *top = window();
    // Under the action bar, across the screen.
    const QPoint at = mapTo(top, QPoint(0, 0));
    const bool barShown = isActionBarVisible() && navigator();
    // With the bar shown the menu starts at the top edge of this view; otherwise it starts one
    // button height lower.
    m_menu->setGeometry(at.x(), barShown ? at.y() : at.y() + buttonHeight, width(), h);
    m_menu->open(this, false);
}

// Serves events from the menu and from the screen itself, so help can also be requested with no
// menu open, when dismissMenu finds nothing to close. A code other than these two only closes the
// menu.
void CommonViewTemplate::helpHandler(UiEvent &e)
{
    dismissMenu();
    const int code = static_cast<HelpEvent &>(e).code();
    if (code == HelpEvent::HELP_SHOW)
        displayOverlay();
    else if (code == HelpEvent::HELP_DISMISS)
        dimissHelpOverlay();
}

void CommonViewTemplate::chatHandler(UiEvent &e)
{
    dismissMenu();
    const bool on = static_cast<ChatEvent &>(e).enabled();
    CommonViewTemplate *active = activeScreen();
    // Only a phone video screen on top applies the choice at once; the configuration below records
    // it whichever screen is showing.
    if (active->screenKind() == HardwareKeyTable::PhoneVideo)
        active->setScrollingChatsOn(on);
    if (BroadcasterConfig *c = configuration())
        c->setScrollingChatMsgEnabled(on);
}

void CommonViewTemplate::cameraChangeHanler(UiEvent &)
{
    dismissMenu();
    const HardwareKeyTable::Screen active = activeScreen()->screenKind();
    // A tablet switches at once: nothing there carries out a pending switch.
    if (active == HardwareKeyTable::PhoneVideo || active == HardwareKeyTable::TabletVideo) {
        CameraChangeEvent change(CameraChangeEvent::CAMERA_CHANGED);
        // Sent from this screen even when another one is on top, so whoever handles the switch
        // must listen here.
        EventDispatcher::dispatchEvent(this, change);
        return;
    }
    // On other screens, such as chat, no event goes out and the request is left as a flag.
    ApplicationCache::switchCamera = true;
}

void CommonViewTemplate::audienceSettingHanler(UiEvent &)
{
    dismissMenu();
    auto *settings = new AudienceSettings(this);
    // The dialog is a child of this screen but is laid over the one on top, and it is placed
    // before it opens.
    settings->placeOver(activeScreen());
    settings->open(this, true);
}

void CommonViewTemplate::displayOverlay()
{
    // Built on first use. deactivate discards it, so the next activation starts with a fresh one.
    if (!m_overlay) {
        m_overlay = new HelpOverlay(this);
        m_overlay->resize(size());
        m_overlay->hide();
    }
    // A second request while the overlay is up changes nothing, not even the screen that holds it.
    if (m_overlayShown)
        return;
    m_overlayHolder = activeScreen();
    // Qt hides a widget when its parent changes, so show() has to come after this.
    m_overlay->setParent(m_overlayHolder);
    m_overlay->setGeometry(0, 0, width(), height());
    // Its picture of the menu goes under the menu button, where the menu opens.
    if (m_menuButton->isVisible()) {
        const QWidget *window = m_menuButton->window();
        // Both points are mapped to the same window, so their difference is a position within the
        // holder. A button 56 wide and high at (300, 0) and a holder at (0, 56) give (328, 56) -
        // (0, 56) = (328, 0).
        if (window == m_overlayHolder->window())
            m_overlay->setMenuAnchor(
                m_menuButton->mapTo(window, QPoint(m_menuButton->width() / 2, m_menuButton->height())) -
                m_overlayHolder->mapTo(window, QPoint()));
    }
    m_overlay->show();
    m_overlay->raise();
    m_overlayShown = true;
}

void CommonViewTemplate::dimissHelpOverlay()
{
    if (!m_overlayShown || !m_overlay)
        return;
    m_overlay->hide();
    // Back to this screen, so that the overlay is not destroyed together with the screen it was
    // laid over.
    m_overlay->setParent(this);
    m_overlayShown = false;
}

void CommonViewTemplate::activate()
{
    m_keyListener = EventDispatcher::addEventListener(
        EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN, [this](UiEvent &e) { onKeyDown(e); }, 0, this);
    m_helpListener = EventDispatcher::addEventListener(
        this, HelpEvent::HELP, [this](UiEvent &e) { helpHandler(e); }, 0, this);
    // Installed on the application, the filter also sees events for the child widgets of the
    // screen, which a filter on the screen alone would miss.
    qApp->installEventFilter(this);
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &CommonViewTemplate::onFocusChanged);
}

void CommonViewTemplate::deactivate()
{
    dismissMenu();
    // Takes the overlay back from its holder before it is scheduled for deletion below.
    dimissHelpOverlay();
    // Later: a swipe that started on the overlay may be what covers this screen, and its release is
    // still on its way to the overlay.
    if (m_overlay) {
        m_overlay->deleteLater();
        m_overlay = nullptr;
    }
    EventDispatcher::removeEventListener(this, HelpEvent::HELP, m_helpListener);
    EventDispatcher::removeEventListener(EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN, m_keyListener);
    // Zero tells the destructor that no key listener is left to remove.
    m_helpListener = m_keyListener = 0;
    qApp->removeEventFilter(this);
    disconnect(m_focusConnection);
}

bool CommonViewTemplate::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on the screen's content closes the menu (the menu button toggles it itself).
    if (event->type() == QEvent::MouseButtonPress && isMenuOpen()) {
        // The watched object need not be a widget. The cast then gives null, which inside()
        // rejects, so the menu stays open.
        auto *w = qobject_cast<QWidget *>(watched);
        if (inside(w, this) && !inside(w, m_menuButton) && !inside(w, m_menu))
            dismissMenu();
    }
    return View::eventFilter(watched, event);
}

void CommonViewTemplate::onFocusChanged(QWidget *old, QWidget *now)
{
    // Closes the menu when the focus leaves a widget of this screen for anything outside the menu,
    // including no widget at all.
    if (isMenuOpen() && inside(old, this) && !inside(now, m_menu))
        dismissMenu();
}

void CommonViewTemplate::onKeyDown(UiEvent &e)
{
    const int key = static_cast<KeyboardUiEvent &>(e).keyCode();
    BroadcasterConfig *c = configuration();
    // The table decides from screen kind, role, menu state and key together; without a
    // configuration the role is audience.
    const HardwareKeyTable::Decision d = HardwareKeyTable::decide(
        m_screen, c ? c->userType() : AppConstants::ROLE_TYPE_AUDIENCE, isMenuOpen(), key);
    // Separate from the action, so a key can be consumed even where the decision is to do nothing.
    if (d.consumed)
        e.preventDefault();
    switch (d.action) {
    case HardwareKeyTable::None:
        break;
    case HardwareKeyTable::CloseMenu:
        dismissMenu();
        break;
    case HardwareKeyTable::ToggleMenu:
        // The same path as a tap on the button, so an open menu is closed and a closed one opened.
        onClick();
        break;
    case HardwareKeyTable::PhoneHostQuit: {
        PhoneHostQuitEvent quit;
        EventDispatcher::dispatchEvent(this, quit);
        break;
    }
    case HardwareKeyTable::AskExit:
        askExit();
        break;
    case HardwareKeyTable::PopSlideRight:
    case HardwareKeyTable::PopSlideLeft:
        if (ViewNavigator *n = navigator())
            n->popView(d.action == HardwareKeyTable::PopSlideRight ? slideRight : slideLeft);
        break;
    }
}

void CommonViewTemplate::askExit()
{
    auto *popUp = new MobilePopUp(this);
    popUp->setMessage(QStringLiteral("Do you want to exit?"));
    popUp->setIncludeCancel(true);
    AppUtil::centerMobilePopup(popUp, this);
    // Only a confirmation exits. The handler captures nothing and so does not depend on this
    // screen.
    EventDispatcher::addEventListener(popUp, ConfirmEvent::CONFIRM, [](UiEvent &) { AppUtil::exitApp(); });
    // Deferred, because the signal comes from the pop-up itself, which must not be destroyed while
    // it is still emitting.
    connect(popUp, &PopUpContainer::closed, popUp, &QObject::deleteLater);
    popUp->open(this, true);
}
