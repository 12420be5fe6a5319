/*
 * Turns taps on the five buttons into calls and bubbling events, and keeps the buttons' look and
 * places in step with the state. The broadcast toggle moves at once, is locked by m_awaiting while
 * its call is open, and is put back by broadcastAnswered on a refusal. The document and invite
 * buttons open pop-ups that delete themselves when closed; a chosen document comes back through
 * documentChosen. Skins are set once in the constructor, while places are worked out again on each
 * resize and whenever the host controls are shown or hidden.
 */
#include "broadcaster/component/HostControlBar.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/DocumentListPopup.h"
#include "broadcaster/component/InvitePopup.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/BroadcastTerminateEvent.h"
#include "broadcaster/event/CameraChangeEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/model/LooseTruth.h"
#include "broadcaster/skin/BroadcastButtonHighResSkin.h"
#include "broadcaster/skin/BroadcastButtonSkin.h"
#include "broadcaster/skin/CameraButtonSkin.h"
#include "broadcaster/skin/CameraButtonSkinHighRes.h"
#include "broadcaster/skin/InviteButtonSkin.h"
#include "broadcaster/skin/InviteButtonSkinHighRes.h"
#include "broadcaster/skin/TerminateButtonSkin.h"
#include "broadcaster/skin/TerminateButtonSkinHighRes.h"
#include "broadcaster/skin/asset/AssetButtonSkin.h"
#include "broadcaster/skin/asset/AssetButtonSkinHighRes.h"
#include "broadcaster/util/AppUtil.h"
#include "platform/media/Camera.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"

#include <QPainter>

HostControlBar::HostControlBar(const MeetingContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_cameraCounter([]() { return Camera::count(); })
{
    using Kind = SkinnableButton::Kind;
    cameraButton = new SkinnableButton(Kind::PushButton, this);
    assetButton = new SkinnableButton(Kind::PushButton, this);
    broadcastButton = new SkinnableButton(Kind::ToggleButton, this);
    inviteButton = new SkinnableButton(Kind::PushButton, this);
    terminateButton = new SkinnableButton(Kind::PushButton, this);
    cameraButton->setObjectName(QStringLiteral("cameraButton"));
    assetButton->setObjectName(QStringLiteral("assetButton"));
    broadcastButton->setObjectName(QStringLiteral("broadcastButton"));
    inviteButton->setObjectName(QStringLiteral("inviteButton"));
    terminateButton->setObjectName(QStringLiteral("terminateButton"));
    // The bar decides the toggle's position: a press while an answer is awaited does nothing.
    broadcastButton->setAutoToggle(false);

    connect(cameraButton, &SkinnableButton::clicked, this, &HostControlBar::onCameraTap);
    connect(assetButton, &SkinnableButton::clicked, this, &HostControlBar::onAssetTap);
    connect(broadcastButton, &SkinnableButton::clicked, this, &HostControlBar::onBroadcastTap);
    connect(inviteButton, &SkinnableButton::clicked, this, &HostControlBar::onInviteTap);
    connect(terminateButton, &SkinnableButton::clicked, this, &HostControlBar::onTerminateTap);

    const DeviceMetrics metrics = m_context.metrics();
    // The tablet test comes first, so a tablet keeps its own state even at the scale factor that
    // would select the high-resolution skins on a phone.
    if (metrics.isTablet())
        m_state = STATE_TABLET;
    else if (metrics.scaleFactor() == AppConstants::SCALE_FACTOR_DPI480)
        m_state = STATE_PHONE480;
    else
        m_state = STATE_PHONE;
    applyState();
}

HostControlBar::~HostControlBar() = default;

// Gives each button a new skin for the state, then colours and places them. The chrome colour is
// set after the skins are in place.
void HostControlBar::applyState()
{
    const bool highRes = m_state == STATE_PHONE480;
    // The two skin classes are different types, so one side is cast to Skin to give the
    // conditional expression a common type.
    cameraButton->setSkin(highRes ? static_cast<Skin *>(new CameraButtonSkinHighRes) : new CameraButtonSkin);
    assetButton->setSkin(highRes ? static_cast<Skin *>(new AssetButtonSkinHighRes) : new AssetButtonSkin);
    broadcastButton->setSkin(highRes ? static_cast<Skin *>(new BroadcastButtonHighResSkin)
                                     : new BroadcastButtonSkin);
    inviteButton->setSkin(highRes ? static_cast<Skin *>(new InviteButtonSkinHighRes) : new InviteButtonSkin);
    terminateButton->setSkin(highRes ? static_cast<Skin *>(new TerminateButtonSkinHighRes)
                                     : new TerminateButtonSkin);
    // The skins tint their rectangles with the chrome colour: the bar's own blue, not the toolkit grey.
    for (SkinnableButton *b : {cameraButton, assetButton, broadcastButton, inviteButton, terminateButton})
        b->setStyle(QStringLiteral("chromeColor"), QColor::fromRgb(BUTTON_CHROME_COLOR));
    layoutButtons();
    update();
}

void HostControlBar::setEnableHostControl(bool enable)
{
    // Setting the same value again neither moves the buttons nor emits the signal.
    if (m_enableHostControl == enable)
        return;
    m_enableHostControl = enable;
    for (SkinnableButton *b : {assetButton, broadcastButton, inviteButton})
        b->setVisible(enable);
    // Hidden buttons take no slot, so the remaining ones have to be spread again.
    layoutButtons();
    emit enableHostControlChanged(enable);
}

void HostControlBar::enbaleAssetControl()
{
    // isHidden looks at the button's own flag, so the button is enabled even while the bar as a
    // whole is not on screen.
    if (assetButton && !assetButton->isHidden())
        assetButton->setEnabled(true);
}

// The cameras are counted at every tap, so one plugged in or removed later is noticed. With none,
// one or three the tap does nothing.
void HostControlBar::onCameraTap()
{
    // Only a front and a back camera make a switch.
    if (m_cameraCounter() != 2)
        return;
    CameraChangeEvent event(CameraChangeEvent::CAMERA_CHANGED);
    EventDispatcher::dispatchEvent(this, event);
}

void HostControlBar::onAssetTap()
{
    // A new list, and so a new request, for every tap.
    auto *popUp = new DocumentListPopup;
    // A guarded pointer: it turns null by itself once the pop-up is deleted.
    m_documentList = popUp;
    // The pop-up needs its context before it is opened below.
    popUp->setContext(m_context);
    if (m_context.metrics().isTablet())
        AppUtil::center(popUp, window(), 0.6, 0.9);
    else
        AppUtil::center(popUp, window(), 1.0, 1.0);
    // The bar may be destroyed while the list is open. The pop-up is deleted on closing either
    // way, but the choice is passed on only if the bar still lives.
    QPointer<HostControlBar> self(this);
    connect(popUp, &PopUpContainer::closed, popUp, [self, popUp](bool commit, const QVariant &data) {
        popUp->deleteLater();
        // A cancelled list, or a result that is not an Asset, ends here without changing the
        // button.
        if (self && commit && data.canConvert<Asset>())
            self->documentChosen(data.value<Asset>());
    });
    popUp->open(this, true);
}

void HostControlBar::documentChosen(const std::optional<Asset> &asset)
{
    if (!asset)
        return;
    // The test below is also true for an empty list. One non-empty address is enough to share, and
    // the whole list is then sent, blank entries included.
    const QStringList urls = asset->shareUrls();
    // A document without an address has nothing to show: the button stays usable.
    if (std::all_of(urls.begin(), urls.end(), [](const QString &url) { return url.isEmpty(); }))
        return;
    // Disabled before the event is sent, so a handler that calls enbaleAssetControl during the
    // dispatch has the last word. The button stays off until that method enables it.
    assetButton->setEnabled(false);
    AssetEvent event(urls, AssetEvent::ASSET_PLAY, asset->shareMimeType());
    EventDispatcher::dispatchEvent(this, event);
}

void HostControlBar::onBroadcastTap()
{
    if (m_awaiting)
        return;
    // The toggle does not move by itself, so it still shows the state before the tap. Off gives
    // start = true and "startBroadcast"; on gives "stopBroadcast".
    const bool start = !broadcastButton->isSelected();
    broadcastButton->setSelected(start);
    // Set before the call, so that an answer arriving while the call is still being made is not
    // followed by a flag left on.
    m_awaiting = true;
    // The answer can arrive after the bar is gone; both callbacks check this pointer first.
    QPointer<HostControlBar> self(this);
    m_context.call(
        start ? QStringLiteral("startBroadcast") : QStringLiteral("stopBroadcast"), {},
        [self, start](const QVariant &answer) {
            if (self)
                self->broadcastAnswered(start, LooseTruth::isTrue(answer));
        },
        // An error reply is a refusal, not a silent success.
        [self, start](const QVariant &) {
            if (self)
                self->broadcastAnswered(start, false);
        });
}

// Ends the exchange begun by onBroadcastTap, with start being what was asked for. A refused stop
// has start = false and success = false: the toggle goes back to selected and
// BROADCAST_FAILED_TO_STOP is sent.
void HostControlBar::broadcastAnswered(bool start, bool success)
{
    // Released before the event goes out, so a handler can already start the next request.
    m_awaiting = false;
    if (!success)
        broadcastButton->setSelected(!start);
    const int code = start ? (success ? BroadcastStatusChangeEvent::BROADCAST_STARTED
                                      : BroadcastStatusChangeEvent::BROADCAST_FAILED_TO_START)
                           : (success ? BroadcastStatusChangeEvent::BROADCAST_STOPPED
                                      : BroadcastStatusChangeEvent::BROADCAST_FAILED_TO_STOP);
    BroadcastStatusChangeEvent event(code);
    EventDispatcher::dispatchEvent(this, event);
}

void HostControlBar::onInviteTap()
{
    auto *popUp = new InvitePopup(m_context);
    // Only the latest pop-up is remembered; each one is deleted through its own closed signal.
    m_invite = popUp;
    const DeviceMetrics metrics = m_context.metrics();
    QWidget *view = window();
    // On phones the height share depends on the scale factor: 0.7 at exactly 1, otherwise 0.5.
    if (metrics.isTablet())
        AppUtil::center(popUp, view, 0.3, 0.4);
    else
        AppUtil::center(popUp, view, 0.9, metrics.scaleFactor() != 1 ? 0.5 : 0.7);
    connect(popUp, &PopUpContainer::closed, popUp, &QObject::deleteLater);
    popUp->open(this, false);
}

// A candidate leaves the application at once, without an event. Any other role only announces the
// wish to end, with one event for tablets and another for phones, and the handlers decide what
// follows.
void HostControlBar::onTerminateTap()
{
    if (m_context.role() == AppConstants::ROLE_TYPE_CANDIDATE) {
        AppUtil::exitApp();
        return;
    }
    if (m_context.isTablet()) {
        BroadcastTerminateEvent event;
        EventDispatcher::dispatchEvent(this, event);
    } else {
        PhoneHostQuitEvent event;
        EventDispatcher::dispatchEvent(this, event);
    }
}

void HostControlBar::resizeEvent(QResizeEvent *)
{
    layoutButtons();
}

void HostControlBar::layoutButtons()
{
    // isHidden and not isVisible: before the bar is first shown no child counts as visible, yet
    // the layout must already be right.
    QList<SkinnableButton *> shown;
    for (SkinnableButton *b : {cameraButton, assetButton, broadcastButton, inviteButton, terminateButton})
        if (!b->isHidden())
            shown << b;
    // Also keeps the divisions below from dividing by zero.
    if (shown.isEmpty())
        return;
    // Square buttons, spread evenly and centred vertically in the row.
    const int side = qMin(height() - 4, width() / int(shown.size()));
    // Kept as a double so that rounding does not add up along the row. A bar of 300 x 33 with five
    // buttons has slots of 60 and sides of min(29, 60) = 29, so the buttons start at x = 16, 76,
    // 136 and so on, with y = 2. A candidate's two buttons in 200 get slots of 100 and start at 36
    // and 136.
    const double slot = double(width()) / shown.size();
    // A bar less than 4 pixels high makes side negative; the size is then held at 0.
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->setGeometry(qRound(slot * i + (slot - side) / 2), (height() - side) / 2, qMax(0, side),
                              qMax(0, side));
}

void HostControlBar::paintEvent(QPaintEvent *)
{
    // The tablet's header shows through; phones get a dark band of their own.
    if (m_state == STATE_TABLET)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(AppConstants::ACCENT_COLOR_DARK));
}
