/*
 * Builds the header and main panel in the constructor, then runs the base's init, which reads the
 * role from the context and calls back into enterViewState and the panel getters here. The
 * publishing strip is made in that callback, so it exists by the time the base starts it. State
 * changes and resizes both end in layoutParts, which places the parts by hand without a Qt layout.
 * Permission changes are passed straight to the main panel.
 */
#include "broadcaster/android/views/TabletVideoView.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/component/HeaderPanel.h"
#include "broadcaster/component/MainVideoPanel.h"
#include "broadcaster/component/VideoConferencePanel.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "platform/ui/EventDispatcher.h"

TabletVideoView::TabletVideoView(const MeetingContext &context, QWidget *parent)
    : VideoViewTemplate(parent), bPanel(nullptr), headerPanel(nullptr)
{
    setObjectName(QStringLiteral("tabletVideoView"));
    setActionBarVisible(false);
    setContext(context);
    headerPanel = new HeaderPanel(context, this);
    bPanel = new MainVideoPanel(this);
    bPanel->setObjectName(QStringLiteral("bPanel"));
    bPanel->setContext(context);
    initTabView();
}

TabletVideoView::~TabletVideoView() = default;

StreamVideoTemplate *TabletVideoView::mainPanel() const
{
    return bPanel;
}

void TabletVideoView::enterViewState(const QString &state)
{
    // The null check keeps a repeated state change from making a second strip. The base asks for
    // the strip right after this returns.
    if (state != AppConstants::VIEW_STATE_AUDIENCE && !vPanel) {
        vPanel = new VideoConferencePanel(this);
        vPanel->setObjectName(QStringLiteral("vPanel"));
        vPanel->setContext(context());
    }
    layoutParts();
}

void TabletVideoView::initTabView()
{
    // Runs inside the constructor: the virtual calls made by init reach the overrides of this
    // class, but not yet those of a further subclass. Both panels must exist by now.
    init();
    headerPanel->init();
    if (context().role() == AppConstants::ROLE_TYPE_HOST)
        EventDispatcher::addEventListener(bPanel, AssetEvent::ASSET_EVENT, [this](UiEvent &e) {
            if (static_cast<AssetEvent &>(e).code() == AssetEvent::ASSET_REMOVE)
                headerPanel->enbaleAssetControl();
        });
    layoutParts();
}

void TabletVideoView::broadcastStatusChangeHandler(BroadcastStatusChangeEvent &event)
{
    // Failed starts and stops leave the display as it was.
    if (event.code() == BroadcastStatusChangeEvent::BROADCAST_STARTED)
        headerPanel->enableOnAirDisp(true);
    else if (event.code() == BroadcastStatusChangeEvent::BROADCAST_STOPPED)
        headerPanel->enableOnAirDisp(false);
}

void TabletVideoView::changeAudienceChatStatus(bool permission, bool changePublic)
{
    bPanel->changeAudienceChat(permission, changePublic);
}

void TabletVideoView::changeAttendeeListStatus(bool permission)
{
    bPanel->changeAttendeeListStatus(permission);
}

void TabletVideoView::resizeEvent(QResizeEvent *event)
{
    VideoViewTemplate::resizeEvent(event);
    layoutParts();
}

void TabletVideoView::layoutParts()
{
    if (!bPanel || !headerPanel)
        return;
    const int headerHeight = HeaderPanel::HEADER_HEIGHT;
    headerPanel->setGeometry(0, 0, width(), headerHeight);
    int bottom = height();
    if (vPanel) {
        // Tiles of 24 % of the video column, 4:3, under the whole screen's width.
        const int stripHeight = int(width() * 0.16 * 3 / 4) + 16;
        // At 1280 by 800 the strip is int(153.6) + 16 = 169 pixels high and starts at y 631; the
        // main panel gets 631 less the header.
        vPanel->setGeometry(0, height() - stripHeight, width(), stripHeight);
        bottom -= stripHeight;
    }
    // In a very low window the height stops at 0 instead of going negative.
    bPanel->setGeometry(0, headerHeight, width(), qMax(0, bottom - headerHeight));
}
