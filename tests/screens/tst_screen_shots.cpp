// Renders each role's video screen (main-panel layout and strip), the same screen with its menu
// open and with the help overlay, offscreen at phone, 480-dpi phone and tablet sizes into
// <build>/screenshots/, one child process per device.
#include "support/ScreenshotSession.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/VideoViewTemplate.h"
#include "broadcaster/component/MainVideoPanel.h"
#include "broadcaster/component/PhoneMainVideoPanel.h"
#include "broadcaster/component/VideoConferencePanel.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/event/HelpEvent.h"
#include "broadcaster/skin/CustomActionBarSkin.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/media/display/VideoDisplay.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ViewNavigator.h"

#include <QCursor>
#include <QDateTime>
#include <QEnterEvent>
#include <QVBoxLayout>

namespace {
using Device = ScreenshotDevice;

QVariantMap entry(const QString &name, const QString &type, const QString &user)
{
    return {{"streamName", name},  {"streamType", type}, {"clientId", "id-" + name}, {"userName", user},
            {"audioMuted", false}, {"rotationAngle", 0}, {"mutedPermanently", false}};
}

// A role's video screen: the main panel over the strip (host and candidate).
class ShotScreen : public VideoViewTemplate
{
public:
    ShotScreen(const MeetingContext &context, bool tablet)
    {
        setContext(context);
        setActionBarVisible(!tablet);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (tablet)
            m_main = new MainVideoPanel(this);
        else
            m_main = new PhoneMainVideoPanel(this);
        m_main->setContext(context);
        layout->addWidget(m_main, 1);
        if (context.role() != AppConstants::ROLE_TYPE_AUDIENCE) {
            m_strip = new VideoConferencePanel(this);
            m_strip->setContext(context);
            // Four tiles of 24 % of the width, each 4:3, and a margin.
            m_strip->setFixedHeight(int(logicalWidth() * 0.24 * 3 / 4) + 16);
            layout->addWidget(m_strip);
        }
        init();
    }
    StreamVideoTemplate *mainPanel() const override { return m_main; }
    VideoConferencePanel *bottomVideoPanel() const override { return m_strip; }
    void showHelp() { displayOverlay(); }
    void hideHelp() { dimissHelpOverlay(); }
    static int logicalWidth() { return DeviceProfile::current().logicalSize().width(); }

private:
    StreamVideoTemplate *m_main = nullptr;
    VideoConferencePanel *m_strip = nullptr;
};

int renderOne(int argc, char **argv, const Device &device, const QString &dir)
{
    ScreenshotSession session(argc, argv, device, dir);
    Camera::configureSynthetic("front,back");
    Microphone::configureSynthetic("none");
    const bool tablet = session.tablet();
    const QSize logical = session.logical();
    auto shoot = [&](QWidget &w, const QString &what) { session.save(w, "screen_" + what, 400); };
    // No pointer over the screens, as on a touch screen; the drop prompt has a shot of its own.
    QCursor::setPos(logical.width() * 2, logical.height() * 2);

    const QStringList roles{"host", "candidate", "audience"};
    for (int role = 1; role <= 3; ++role) {
        NetConnection nc;
        // The application-wide state owns its record.
        auto *configPtr = new BroadcasterConfig;
        BroadcasterConfig &config = *configPtr;
        config.setDeviceType(QString::fromLatin1(device.deviceType));
        config.setUserType(role);
        config.scopeName = "Office_5";
        config.userStreamid = role == 1 ? "host_stream" : role == 2 ? "cand_stream" : "aud";
        config.userName = role == 1 ? "Dr. Host" : role == 2 ? "Carl Candidate" : "Ann Lee";
        config.broadcastTitle = "Quarterly review";
        config.broadcastStartTime = QDateTime::currentDateTime().addSecs(2 * 3600 + 17 * 60);
        ApplicationCache::setConfiguration(configPtr);
        MeetingContext context;
        context.connection = &nc;
        context.config = &config;
        context.rtmpUrl = "rtmp://127.0.0.1:1/KerloBroadcaster/Office_5";
        // The host has joined and the broadcast is on air for the candidate; off air for the audience.
        context.caller = [role](const QString &name, const QVariantList &,
                                MeetingContext::ResultHandler done) {
            if (done && name == AppConstants::IS_HOST_JOINED)
                done(true);
            else if (done && name == AppConstants::IS_BROADCAST_STARTED)
                done(role != 3);
            else if (done)
                done(false);
        };
        ViewNavigator nav;
        CustomActionBarSkin::dress(nav.actionBar()); // as the app dresses its bar
        nav.resize(logical);
        auto *screen = new ShotScreen(context, tablet);
        nav.pushView(screen, {}, NoTransition);
        nav.show();
        ScreenshotSession::settle(100);
        StreamVideoTemplate *main = screen->mainPanel();
        if (role != 3) {
            main->init(Camera::getCamera(0));
            // Streams are listed under the names their publishers give them: scope, "_", user stream id.
            const QString host = config.scopeName + "_host_stream", cand = config.scopeName + "_cand_stream";
            QVariantMap data{{host, entry(host, "host", "Dr. Host")},
                             {cand, entry(cand, "candidate", "Carl Candidate")}};
            const QVariantList changes{QVariantMap{{"code", "change"}, {"name", host}},
                                       QVariantMap{{"code", "change"}, {"name", cand}}};
            main->panelState()->onBroadcastReadyStreamsChanged(data, changes);
            main->panelState()->onBroadcastStreamsChanged(data, changes);
        }
        const QString r = roles[role - 1];
        shoot(nav, r);
        screen->onClick();
        shoot(nav, r + "_menu");
        screen->dismissMenu();
        screen->showHelp();
        shoot(nav, r + "_help");
        if (tablet && role == 1) {
            // The host's drag of a candidate over the candidate window: crosshair and drop target.
            screen->hideHelp();
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(main->candidateWindow()->display(), &enter);
            ScreenshotSession::settle(1600);
            shoot(nav, r + "_drop");
        }
    }
    return session.exitCode();
}
} // namespace

int main(int argc, char **argv)
{
    return screenshotMain(argc, argv, renderOne);
}
