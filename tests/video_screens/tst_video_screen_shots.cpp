// Renders the phone and tablet video screens for each role, off and on air, the host's control bar
// in its states (a document shared, the invite pop-up open) and the bad-player notice as it starts
// and in the middle of its animation, offscreen at phone, 480-dpi phone and tablet sizes, one child
// process per device.
#include "support/ScreenshotSession.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/PhoneVideoView.h"
#include "broadcaster/android/views/TabletVideoView.h"
#include "broadcaster/component/BadFlashNotice.h"
#include "broadcaster/component/DocumentListPopup.h"
#include "broadcaster/component/HeaderPanel.h"
#include "broadcaster/component/HostControlBar.h"
#include "broadcaster/component/InvitePopup.h"
#include "broadcaster/component/MainVideoPanel.h"
#include "broadcaster/component/PhoneMainVideoPanel.h"
#include "broadcaster/component/VideoConferencePanel.h"
#include "broadcaster/model/ScrollingChatModel.h"
#include "broadcaster/skin/CustomActionBarSkin.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/UiClock.h"
#include "platform/ui/ViewNavigator.h"

#include <QDateTime>

namespace {
QVariantMap entry(const QString &name, const QString &type, const QString &user)
{
    return {{"streamName", name},  {"streamType", type}, {"clientId", "id-" + name}, {"userName", user},
            {"audioMuted", false}, {"rotationAngle", 0}, {"mutedPermanently", false}};
}

QVariantMap liveEntry(const QString &user)
{
    return {{"userName", user},
            {"clientId", "c-" + user},
            {"audioMuted", false},
            {"rotationAngle", 0},
            {"mutedPermanently", false}};
}

int renderOne(int argc, char **argv, const ScreenshotDevice &device, const QString &dir)
{
    ScreenshotSession session(argc, argv, device, dir);
    Camera::configureSynthetic("front,back");
    Microphone::configureSynthetic("none");
    const bool tablet = session.tablet();
    const QSize logical = session.logical();
    auto shoot = [&](QWidget &w, const QString &what) { session.save(w, "video_" + what); };

    const QStringList roles{"host", "candidate", "audience"};
    for (int role = 1; role <= 3; ++role) {
        NetConnection nc;
        auto *configPtr = new BroadcasterConfig;
        BroadcasterConfig &config = *configPtr;
        config.setDeviceType(QString::fromLatin1(device.deviceType));
        config.setUserType(role);
        config.setFirstTimeDisplayed(false);
        config.userStreamid = role == 1 ? "host_stream" : role == 2 ? "cand_stream" : "aud";
        config.userName = role == 1 ? "Dr. Host" : role == 2 ? "Carl Candidate" : "Ann Lee";
        config.broadcastTitle = "Quarterly review: results";
        config.broadcastStartTime = QDateTime::currentDateTime().addSecs(2 * 3600 + 17 * 60);
        ApplicationCache::setConfiguration(configPtr);
        ApplicationCache::isBCOn = false;
        MeetingContext context;
        context.connection = &nc;
        context.config = &config;
        context.rtmpUrl = "rtmp://127.0.0.1:1/KerloBroadcaster/Office_5";
        bool onAir = false;
        context.caller = [&onAir](const QString &name, const QVariantList &,
                                  MeetingContext::ResultHandler done) {
            if (!done)
                return;
            if (name == AppConstants::IS_HOST_JOINED)
                done(true);
            else if (name == AppConstants::IS_BROADCAST_STARTED)
                done(onAir);
            else
                done(true);
        };
        ViewNavigator nav;
        CustomActionBarSkin::dress(nav.actionBar()); // as the app dresses its bar
        nav.resize(logical);
        VideoViewTemplate *screen = nullptr;
        StreamVideoTemplate *main = nullptr;
        VideoConferencePanel *strip = nullptr;
        if (tablet) {
            auto *t = new TabletVideoView(context);
            screen = t;
            main = t->bPanel;
            strip = t->vPanel;
        } else {
            auto *p = new PhoneVideoView(context);
            screen = p;
            main = p->bPanel;
            strip = p->vPanel;
        }
        nav.pushView(screen, {}, NoTransition);
        nav.show();
        ScreenshotSession::settle(100);
        if (role != 3)
            main->init(Camera::getCamera(0));
        if (strip)
            strip->liveStreamListChanged(
                {{"guest1", liveEntry("Guest One")}, {"guest2", liveEntry("Guest Two")}},
                {QVariantMap{{"code", "change"}, {"name", "guest1"}},
                 QVariantMap{{"code", "change"}, {"name", "guest2"}}});
        const QString r = roles[role - 1];
        shoot(nav, r + "_offair");

        // On air: the host's stream (and the candidate beside it) in the broadcast list.
        onAir = true;
        const QVariantMap data{{"host_stream", entry("host_stream", "host", "Dr. Host")},
                               {"cand_stream", entry("cand_stream", "candidate", "Carl Candidate")}};
        const QVariantList changes{QVariantMap{{"code", "change"}, {"name", "host_stream"}},
                                   QVariantMap{{"code", "change"}, {"name", "cand_stream"}}};
        main->panelState()->onBroadcastReadyStreamsChanged(data, changes);
        main->panelState()->onBroadcastStreamsChanged(data, changes);
        HostControlBar *bar = nullptr;
        if (auto *t = qobject_cast<TabletVideoView *>(screen)) {
            bar = t->headerPanel->navigation;
            if (role != 3)
                t->headerPanel->enableOnAirDisp(true);
        } else {
            auto *p = static_cast<PhoneVideoView *>(screen);
            bar = p->hostControl;
            ApplicationCache::isBCOn = true;
            CommonViewTemplate::synchIndicator();
            p->chatModel()->dispChatText(
                QVariantMap{{"userName", "Ann Lee"},
                            {"chatText", "Could you show the figures for the third quarter again?"},
                            {"chatId", 1}});
        }
        if (bar && role == 1)
            bar->broadcastButton->setSelected(true);
        shoot(nav, r + "_onair");

        if (role == 1 && bar) {
            // A document shared: its button dimmed; then the invite pop-up.
            bar->assetButton->setEnabled(false);
            shoot(nav, r + "_sharing");
            bar->assetButton->setEnabled(true);
            bar->onInviteTap();
            shoot(nav, r + "_invite");
            if (bar->invitePopup())
                bar->invitePopup()->close();
            ScreenshotSession::settle(100);
        }
        if (!tablet && role != 3) {
            // The bad-player notice a little after its characters started moving.
            UiClock::setManualForTest(true);
            BadFlashNotice::display(&nav, QStringLiteral("Old Player"), device.scaleFactor);
            shoot(nav, r + "_badplayer_start");
            UiClock::advanceForTest(BadFlashNotice::STAY_MS + 450);
            shoot(nav, r + "_badplayer");
            UiClock::advanceForTest(1000);
            UiClock::setManualForTest(false);
        }
        ApplicationCache::isBCOn = false;
        CommonViewTemplate::synchIndicator();
    }
    return session.exitCode();
}
} // namespace

int main(int argc, char **argv)
{
    return screenshotMain(argc, argv, renderOne);
}
