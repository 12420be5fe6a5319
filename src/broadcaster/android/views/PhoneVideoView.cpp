#include "broadcaster/android/views/PhoneVideoView.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/AttendeeView.h"
#include "broadcaster/android/views/ChatView.h"
#include "broadcaster/component/BadFlashNotice.h"
#include "broadcaster/component/DocumentListPopup.h"
#include "broadcaster/component/HostControlBar.h"
#include "broadcaster/component/InvitePopup.h"
#include "broadcaster/component/PhoneMainVideoPanel.h"
#include "broadcaster/component/VideoConferencePanel.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BadFlashEvent.h"
#include "broadcaster/event/CameraChangeEvent.h"
#include "broadcaster/model/MainPanelState.h"
#include "broadcaster/model/ScrollingChatModel.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/ViewNavigator.h"

#include <QLabel>

namespace {
bool within(const QWidget *w, const QWidget *ancestor)
{
    return w && ancestor && (w == ancestor || ancestor->isAncestorOf(w));
}
} // namespace

PhoneVideoView::PhoneVideoView(const MeetingContext &context, QWidget *parent)
    : VideoViewTemplate(parent), bPanel(nullptr), scrollingChatContainer(nullptr), scrollingChats(nullptr),
      m_chatModel(new ScrollingChatModel(&ApplicationCache::chatHistory, this)), m_swipes(nullptr)
{
    setObjectName(QStringLiteral("phoneVideoView"));
    setContext(context);
    bPanel = new PhoneMainVideoPanel(this);
    bPanel->setObjectName(QStringLiteral("bPanel"));
    bPanel->setContext(context);

    const DeviceMetrics metrics = context.metrics();
    scrollingChatContainer = new QWidget(this);
    scrollingChatContainer->setObjectName(QStringLiteral("scrollingChatContainer"));
    scrollingChatContainer->setAttribute(Qt::WA_StyledBackground);
    scrollingChatContainer->setStyleSheet(
        QStringLiteral("#scrollingChatContainer { background: #101d2a; border-top: 1px solid #2e4a63; }"));
    scrollingChats = new QLabel(scrollingChatContainer);
    scrollingChats->setObjectName(QStringLiteral("scrollingChats"));
    // Names and messages come from other users: never markup.
    scrollingChats->setTextFormat(Qt::PlainText);
    scrollingChats->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, metrics.fontSize(15)));
    QPalette pal = scrollingChats->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    scrollingChats->setPalette(pal);
    scrollingChats->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_chatModel, &ScrollingChatModel::lineChanged, scrollingChats, &QLabel::setText);
    // Shown with the first message.
    scrollingChatContainer->hide();
    connect(m_chatModel, &ScrollingChatModel::lineChanged, this, [this] { layoutParts(); });

    initPhone();
}

PhoneVideoView::~PhoneVideoView() = default;

StreamVideoTemplate *PhoneVideoView::mainPanel() const
{
    return bPanel;
}

void PhoneVideoView::enterViewState(const QString &state)
{
    // The strip in "host" and "candidate", the control bar in "host".
    if (state != AppConstants::VIEW_STATE_AUDIENCE && !vPanel) {
        vPanel = new VideoConferencePanel(this);
        vPanel->setObjectName(QStringLiteral("vPanel"));
        vPanel->setContext(context());
    }
    if (state == AppConstants::VIEW_STATE_HOST && !hostControl) {
        hostControl = new HostControlBar(context(), this);
        hostControl->setObjectName(QStringLiteral("hostControl"));
    }
    layoutParts();
}

void PhoneVideoView::initPhone()
{
    init();
    if (context().role() == AppConstants::ROLE_TYPE_HOST)
        EventDispatcher::addEventListener(bPanel, AssetEvent::ASSET_EVENT, [this](UiEvent &e) {
            if (static_cast<AssetEvent &>(e).code() == AssetEvent::ASSET_REMOVE && hostControl)
                hostControl->enbaleAssetControl();
        });
    // Swipes: drags of a fifth of the screen's width or height, by mouse or touch.
    setAttribute(Qt::WA_AcceptTouchEvents);
    m_swipes = new SwipeRecognizer(this);
    m_swipes->setRelativeDistance(0.2);
    m_swipes->setPressFilter([this](QWidget *pressed) { return swipeMayStartOn(pressed); });
    connect(m_swipes, &SwipeRecognizer::swipedOffsets, this, &PhoneVideoView::onSwipe);
    EventDispatcher::addEventListener(this, BadFlashEvent::BAD_FLASH_EVENT,
                                      [this](UiEvent &e) { badFlashHandler(e); });
}

bool PhoneVideoView::swipeMayStartOn(QWidget *pressed) const
{
    if (context().role() != AppConstants::ROLE_TYPE_HOST)
        return true;
    if (vPanel)
        for (VideoWindow *tile : vPanel->tiles())
            if (within(pressed, tile))
                return false;
    return !within(pressed, bPanel->candidateWindow());
}

void PhoneVideoView::activate()
{
    VideoViewTemplate::activate();
    BroadcasterConfig *config = configuration();
    if (config)
        setScrollingChatsOn(config->scrollingChatMsgEnabled());
    if (config && config->firstTimeDisplayed() && context().role() == AppConstants::ROLE_TYPE_AUDIENCE) {
        displayOverlay();
        config->setFirstTimeDisplayed(false);
    }
    if (_scrollingChatsOn)
        registerChatObject();
    if (ApplicationCache::switchCamera) {
        ApplicationCache::switchCamera = false;
        CameraChangeEvent change(CameraChangeEvent::CAMERA_CHANGED);
        EventDispatcher::dispatchEvent(this, change);
    }
    bPanel->frontDocShare();
}

void PhoneVideoView::setScrollingChatsOn(bool on)
{
    const BroadcasterConfig *config = configuration();
    _scrollingChatsOn =
        ScrollingChatModel::switchFor(on, context().role(), config ? config->allowPublicChats() : false,
                                      config ? config->chatBlocked : true);
    if (_scrollingChatsOn)
        registerChatObject();
    layoutParts();
}

QString PhoneVideoView::scrollingChatText() const
{
    return scrollingChats->text();
}

void PhoneVideoView::registerChatObject()
{
    if (m_chats)
        return;
    NetConnection *connection = context().connection;
    if (!connection)
        return;
    // Never closed during the run; the chat pane reads the same object and only stops listening.
    SharedObject *so = SharedObject::getRemote(CHATS_SO, connection->uri(), false);
    m_chats = so;
    connect(so, &SharedObject::sync, this,
            [this, so](const QVariantList &changes) { m_chatModel->onChatsChanged(so->data(), changes); });
    so->connectTo(connection);
}

void PhoneVideoView::onSwipe(int offsetX, int offsetY)
{
    ViewNavigator *nav = navigator();
    if (!nav || nav->activeView() != this)
        return;
    dimissHelpOverlay();
    if (context().role() == AppConstants::ROLE_TYPE_AUDIENCE &&
        bPanel->currentState() == MainPanelState::STATE_STANDBY)
        return;
    if (offsetX == -1) {
        bPanel->backgroundDocShare();
        nav->pushView(new ChatView, {}, slideLeft);
    } else if (offsetX == 1) {
        bPanel->backgroundDocShare();
        nav->pushView(new AttendeeView, {}, slideRight);
    } else if (offsetY == -1) {
        bPanel->swipeDocument(true);
    } else if (offsetY == 1) {
        bPanel->swipeDocument(false);
    }
}

void PhoneVideoView::badFlashHandler(UiEvent &e)
{
    // Not while the chat or attendee screen covers this one, then or later.
    ViewNavigator *nav = navigator();
    if ((nav && nav->activeView() != this) || !isVisible())
        return;
    BadFlashNotice::display(window(), static_cast<BadFlashEvent &>(e).userName,
                            context().metrics().scaleFactor());
}

void PhoneVideoView::resizeEvent(QResizeEvent *event)
{
    VideoViewTemplate::resizeEvent(event);
    layoutParts();
}

void PhoneVideoView::layoutParts()
{
    if (!bPanel)
        return;
    const DeviceMetrics metrics = context().metrics();
    int top = 0;
    int bottom = height();
    if (hostControl) {
        const int barHeight = metrics.scaledInt(64);
        hostControl->setGeometry(0, 0, width(), barHeight);
        top = barHeight;
    }
    if (vPanel) {
        // Four tiles of 24 % of the width, each 4:3, and a margin.
        const int stripHeight = int(width() * 0.24 * 3 / 4) + metrics.scaledInt(16);
        vPanel->setGeometry(0, height() - stripHeight, width(), stripHeight);
        bottom = height() - stripHeight;
    }
    // The chat strip is a row of its own above the publishing strip, there while it shows.
    const bool chatShown = _scrollingChatsOn && !scrollingChats->text().isEmpty();
    const int chatHeight = chatShown ? metrics.scaledInt(34) : 0;
    bPanel->setGeometry(0, top, width(), qMax(0, bottom - top - chatHeight));
    scrollingChatContainer->setGeometry(0, bottom - chatHeight, width(), chatHeight);
    const int margin = metrics.scaledInt(10);
    scrollingChats->setGeometry(margin, 0, qMax(0, width() - 2 * margin), chatHeight);
    scrollingChatContainer->setVisible(chatShown);
    scrollingChatContainer->raise();
}
