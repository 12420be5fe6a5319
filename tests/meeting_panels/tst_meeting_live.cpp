#include "PanelHarness.h"
#include "streaming_server/StreamingTestServer.h"

#include "KerloBroadcasterAndroid.h"
#include "support/LabelFit.h"
#include "support/ScreenshotDevices.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AppDrag.h"
#include "broadcaster/component/TimeBox.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/DeviceInitalizedEvent.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/media/SyntheticCamera.h"
#include "platform/media/display/VideoDisplay.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/ui/EventDispatcher.h"

#include <QDir>
#include <QMimeData>
#include <QtTest>

#include <memory>

namespace {
// Milliseconds, the upper limit of a poll. qWaitFor returns as soon as its condition holds, so the
// large value costs time only when a check is about to fail.
constexpr int Wait = 20000;

// One participant as the app connects: the seven arguments of the connect,
// the candidate's stream id made unique, the components started by role.
struct LiveMember
{
    // Members are destroyed in reverse order of declaration. The context holds pointers to nc and
    // config, and ui is built from the context, so ui has to stay declared after all three.
    NetConnection nc;
    BroadcasterConfig config;
    MeetingContext context;
    std::unique_ptr<ClientHarness> ui;
    // Counts the strip's device events, so that a test can tell a single start from a repeated
    // one. It stays 0 for a member without a strip.
    int deviceInitialized = 0;
    // What the strip's init returned; the device listener passes it on to turn the host's video on
    // a phone.
    QString cameraPosition;
    // Codes of the main panel's status changes, oldest first. The tests expect 1 after the
    // broadcast starts and 3 after the host has left.
    QList<int> codes;

    // Only begins the join: callers have to wait for a state, a device count or tiles before they
    // check anything. The listeners capture this, so the object must stay where it was built. The
    // tests pass role 1 for the host, 2 for a candidate and 3 for the audience.
    LiveMember(StreamingTestServer &t, const QString &name, int role, const QString &token, bool tablet,
               const QDateTime &start = QDateTime())
    {
        config.scopeName = "Office_5";
        config.userName = name;
        config.setUserType(role);
        config.setDeviceType(tablet ? AppConstants::DEVICE_TYPE_TABLET : AppConstants::DEVICE_TYPE_PHONE);
        config.broadcastTitle = "Quarterly review";
        config.broadcastStartTime = start.isValid() ? start : QDateTime::currentDateTime().addDays(1);
        config.broadcastSessionUrl = StreamingTestServer::sessionUrl(token);
        config.attendeeLimit = 500;
        // The host's id comes from his meeting, a candidate's gets a unique suffix.
        config.userStreamid = "mobile_user_stream_id";
        // The host becomes mobile_user_stream_id5. An audience member keeps the bare id, so a
        // second one in the same meeting would also share the address built from it below.
        if (role == AppConstants::ROLE_TYPE_HOST)
            config.userStreamid += "5";
        if (role == AppConstants::ROLE_TYPE_CANDIDATE)
            config.userStreamid += KerloBroadcasterAndroid::candidateSuffix();
        // Streaming servers may call these two on a client to measure bandwidth; the handlers
        // answer without measuring.
        nc.registerCallback("onBWDone", [](const QVariantList &) { return QVariant(); });
        nc.registerCallback("onBWCheck", [](const QVariantList &) { return QVariant(0); });
        // One shared object per name and address in a process: each participant gets an address of its own.
        const QString url = QStringLiteral("rtmp://127.0.0.1:%1/KerloBroadcaster/Office_5?member=%2")
                                .arg(t.port())
                                .arg(config.userStreamid);
        context.connection = &nc;
        context.config = &config;
        context.rtmpUrl = url;
        ui = std::make_unique<ClientHarness>(context, config.broadcastTitle);
        // Qt treats the window as visible and lays it out without putting it on a screen, so
        // isVisible() and grab() work in the tests.
        ui->setAttribute(Qt::WA_DontShowOnScreen);
        ui->show();
        EventDispatcher::addEventListener(
            ui->mainPanel(), BroadcastStatusChangeEvent::BROADCAST_STATUS_CHANGED,
            [this](UiEvent &e) { codes << static_cast<BroadcastStatusChangeEvent &>(e).code(); });
        if (VideoConferencePanel *strip = ui->strip())
            EventDispatcher::addEventListener(
                strip, DeviceInitalizedEvent::DEVICE_INITIALIZED, [this](UiEvent &e) {
                    ++deviceInitialized;
                    // The main panel gets the camera that the strip opened instead of opening one
                    // itself, so both can show the same picture.
                    ui->mainPanel()->init(static_cast<DeviceInitalizedEvent &>(e).cam());
                    // As the phone's video screen does for the host.
                    if (!context.isTablet() && config.userType() == AppConstants::ROLE_TYPE_HOST)
                        ui->mainPanel()->rotateHostVideo(cameraPosition);
                });
        // With the window as context object, Qt drops this connection when the window is
        // destroyed, and a late status cannot reach panels that are gone.
        QObject::connect(&nc, &NetConnection::netStatus, ui.get(), [this](const QVariantMap &info) {
            // Other codes are passed over, failures included, so a connect that fails shows up as
            // a timeout in the waiting test.
            if (info.value("code").toString() != QLatin1String("NetConnection.Connect.Success"))
                return;
            // With a strip, the main panel's init is left to the device listener above, which has
            // a camera to give it. Without one there is no such event, so the main panel is
            // started here with no camera.
            if (VideoConferencePanel *strip = ui->strip())
                cameraPosition = strip->init();
            else
                ui->mainPanel()->init();
        });
        // Comes last, when callbacks, listeners and the status handler are in place, so that
        // nothing the connect sets off is missed.
        nc.connectTo(url, {config.userName, config.userStreamid, config.userType(), config.departUrl,
                           config.broadcastSessionUrl, config.attendeeLimit, config.allowPublicChats()});
    }
    // The window goes while the connection its panels use is still there. Closing first would send
    // the status change through panels about to be destroyed.
    ~LiveMember()
    {
        ui.reset();
        nc.close();
    }
    QString stream() const { return config.camStreamName(); }
    HarnessMainPanel *main() const { return ui->mainPanel(); }
    VideoConferencePanel *strip() const { return ui->strip(); }
};

// The returned value counts only if ok comes back true, that is, if the picture held a readable
// stamp.
quint32 stampOf(VideoWindow *w, bool *ok)
{
    return SyntheticCamera::readCaptureStamp(w->display()->currentImage(), ok);
}

// The synthetic camera's stamp read from the decoded picture moves on by a second.
bool picturesMove(VideoWindow *w)
{
    // A tile lookup that finds nothing arrives here as null and fails the check instead of
    // crashing the run.
    if (!w)
        return false;
    bool ok = false;
    // The comma runs stampOf for its effect on ok and then yields ok, so this waits for the first
    // readable stamp.
    if (!QTest::qWaitFor([&] { return stampOf(w, &ok), ok; }, Wait))
        return false;
    const quint32 first = stampOf(w, &ok);
    // At least a second of capture time later (a slow build, such as the sanitizer's, takes longer).
    return QTest::qWaitFor(
        [&] {
            const quint32 later = stampOf(w, &ok);
            // The stamp has 24 bits and wraps, and the mask keeps the difference right across the
            // wrap: from 0xffff00 to 0x000300 it gives 0x400, which is 1024 ms and passes.
            return ok && later != first && ((later - first) & 0xffffff) >= 1000;
        },
        Wait);
}

// For members with a strip only, as the pointer is used unchecked. A strip shows the others and
// not its owner, so a host and two candidates have 2 tiles each.
bool tileCount(LiveMember &p, int n)
{
    return QTest::qWaitFor([&] { return p.strip()->tiles().size() == n; }, Wait);
}

// Hands the target a drop at its centre without a mouse drag. It takes ownership of data and
// deletes it, so each call needs a fresh object.
void dropOn(QWidget *target, QMimeData *data)
{
    QDropEvent e(QPointF(target->width() / 2, target->height() / 2), Qt::MoveAction, data, Qt::LeftButton,
                 Qt::NoModifier);
    // QWidget::event is protected but QObject::event is public; the call is virtual, so the
    // widget's own handler still runs.
    static_cast<QObject *>(target)->event(&e);
    delete data;
}

// A failing QVERIFY2 returns from this helper only: the test is marked as failed, but the caller
// goes on with its next step.
void shoot(LiveMember &p, const QString &name)
{
    QDir().mkpath(screenshotDir());
    const bool tablet = p.context.isTablet();
    QImage img = p.ui->grab().toImage();
    // At the device's own pixels: the tablet's 1920x1200 layout is 1280x800.
    if (tablet)
        img = img.scaled(1280, 800, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString file = screenshotFile("meeting_" + name, tablet ? "tablet" : "phone");
    QVERIFY2(img.save(file), qPrintable(file));
    // Looks at the live widgets and not at the image, so the scaling above has no influence on the
    // result.
    const QStringList clipped = LabelFit::faults(p.ui.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(name + ": " + clipped.join(QLatin1Char('\n'))));
}

// Until the stamp is switched on again picturesMove cannot succeed, so callers do that before
// their next picture check.
void cleanPictures()
{
    // The stamp blocks are for reading only; the shots show clean pictures.
    SyntheticCamera::setCaptureStampEnabled(false);
    // Frames already on their way through the encoder and the server still carry the stamp; this
    // gives them time to pass.
    QTest::qWait(1500);
}
} // namespace

class tst_MeetingLive : public QObject
{
    Q_OBJECT
private slots:
    // Set before any member exists, so that cameras and microphone are synthetic from the start.
    // The label "Back camera" is compared later, after the camera switch.
    void initTestCase()
    {
        Camera::configureSynthetic("front:Front camera,back:Back camera");
        Microphone::configureSynthetic("tone:440");
        ApplicationCache::resetForTest();
    }
    // Runs before each test, since an earlier one may have ended with the stamp switched off.
    void init()
    {
        SyntheticCamera::setCaptureStampEnabled(true);
        ApplicationCache::isMicEnabled = true;
    }

    // One meeting in order: stand-by, joining, on air, change of candidate, camera switch,
    // suspend, departures. Each stage starts from the state the one before it left, so the steps
    // cannot be moved freely.
    void liveMeetingOnTablets()
    {
        // The cached configuration is separate from each member's own config, so the device type
        // has to be set in both.
        auto *global = new BroadcasterConfig;
        global->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        ApplicationCache::setConfiguration(global);
        // Declared before the members, so it is destroyed after them and outlives their
        // connections.
        StreamingTestServer t;
        QVERIFY(t.start());

        // The audience member comes first: stand-by with the countdown.
        const QDateTime start = QDateTime::currentDateTime().addSecs(86400 + 2 * 3600 + 3 * 60 + 30);
        LiveMember aud(t, "Ada Audience", 3, t.audienceToken(), true, start);
        QVERIFY(QTest::qWaitFor([&] { return aud.main()->currentState() == "standby"; }, Wait));
        QVERIFY(aud.main()->standbyWindow()->isVisible());
        // The start lies 1 day, 2 hours, 3 minutes and 30 seconds ahead. The last 210 seconds are
        // slack: even after a wait of 20 seconds the countdown still reads 01 and 02.
        QCOMPARE(aud.main()->standbyWindow()->days()->time(), "01");
        QCOMPARE(aud.main()->standbyWindow()->hours()->time(), "02");

        LiveMember host(t, "Dr. Host", 1, t.hostToken(), true);
        QVERIFY(QTest::qWaitFor([&] { return host.deviceInitialized == 1; }, Wait));
        LiveMember ann(t, "Ann Candidate", 2, t.candidateToken(), true);
        LiveMember bob(t, "Bob Candidate", 2, t.candidateToken(), true);
        for (LiveMember *p : {&host, &ann, &bob})
            QVERIFY(tileCount(*p, 2));
        // The count alone would not show whose tiles they are, so each one is looked up by its
        // stream name.
        QVERIFY(host.strip()->tile(ann.stream()) && host.strip()->tile(bob.stream()));
        QVERIFY(ann.strip()->tile(host.stream()) && ann.strip()->tile(bob.stream()));
        QVERIFY(bob.strip()->tile(host.stream()) && bob.strip()->tile(ann.stream()));
        QVERIFY(!host.strip()->tile(host.stream()));
        for (LiveMember *p : {&host, &ann, &bob}) {
            QCOMPARE(p->deviceInitialized, 1);
            for (VideoWindow *tile : p->strip()->tiles())
                QVERIFY2(picturesMove(tile), qPrintable(p->config.userName + " " + tile->objectName()));
        }
        // Candidates see the host in the main panel once he is registered.
        QVERIFY(QTest::qWaitFor([&] { return ann.main()->playedStream(host.stream()); }, Wait));
        QVERIFY(picturesMove(ann.main()->hostWindow()));
        QCOMPARE(ann.main()->hostWindow()->userId()->text(), "Dr. Host (Host)");
        // The host is connected and sending by now, yet the audience must stay in stand-by until
        // startBroadcast is called.
        QCOMPARE(aud.main()->currentState(), "standby");
        cleanPictures();
        shoot(aud, "audience_standby");
        SyntheticCamera::setCaptureStampEnabled(true);

        // On air: the audience leaves stand-by and plays the host.
        bool started = false;
        // The reply sets started by reference, so it is checked only after the wait below, which
        // runs the event loop.
        host.nc.call("startBroadcast", [&started](const QVariant &v) { started = v.toBool(); });
        QVERIFY(QTest::qWaitFor([&] { return aud.main()->playedStream(host.stream()); }, Wait));
        QVERIFY(started);
        QCOMPARE(aud.main()->currentState(), "normal");
        QVERIFY(!aud.main()->standbyWindow()->isVisible());
        QVERIFY(!aud.main()->standbyWindow()->isTimerRunning());
        QVERIFY(picturesMove(aud.main()->hostWindow()));
        QVERIFY(QTest::qWaitFor([&] { return aud.codes.contains(1) && ann.codes.contains(1); }, Wait));

        // The host drops Ann's tile on the main panel: she goes on air everywhere.
        dropOn(host.main(), AppDrag::mimeData(AppDrag::STREAM_NAME, ann.stream()));
        QVERIFY(QTest::qWaitFor([&] { return host.main()->playedStream(ann.stream()); }, Wait));
        QVERIFY(host.main()->candidateWindow()->isVisible());
        QVERIFY(QTest::qWaitFor([&] { return aud.main()->playedStream(ann.stream()); }, Wait));
        QVERIFY(QTest::qWaitFor([&] { return ann.main()->candidateWindow()->isVisible(); }, Wait));
        // On her own device Ann sees the strip's camera directly, not her stream played back from
        // the server.
        QCOMPARE(ann.main()->candidateWindow()->display()->camera(), ann.strip()->camera());
        QVERIFY(picturesMove(host.main()->candidateWindow()));
        QVERIFY(picturesMove(aud.main()->candidateWindow()));
        QCOMPARE(aud.main()->candidateWindow()->userId()->text(), "Ann Candidate");
        cleanPictures();
        shoot(host, "host_on_air");
        shoot(ann, "candidate_on_air");
        shoot(bob, "candidate_watching");
        shoot(aud, "audience_host_and_candidate");
        SyntheticCamera::setCaptureStampEnabled(true);

        // Bob replaces Ann, then the host drags him back to the strip.
        dropOn(host.main(), AppDrag::mimeData(AppDrag::STREAM_NAME, bob.stream()));
        QVERIFY(QTest::qWaitFor([&] { return host.main()->playedStream(bob.stream()); }, Wait));
        // There is a single candidate window, so Bob's stream has to push Ann's out and not play
        // beside it.
        QVERIFY(!host.main()->playedStream(ann.stream()));
        // On Ann's own device her camera leaves the candidate window and Bob takes it.
        QVERIFY(QTest::qWaitFor([&] { return ann.main()->playedStream(bob.stream()); }, Wait));
        QVERIFY(!ann.main()->candidateWindow()->display()->camera());
        QVERIFY(QTest::qWaitFor([&] { return aud.main()->playedStream(bob.stream()); }, Wait));
        QVERIFY(picturesMove(aud.main()->candidateWindow()));
        // The reverse of the drops on the main panel: another mime type, dropped on the strip,
        // takes Bob off the air for host and audience.
        dropOn(host.strip()->sVideoPanel(), AppDrag::mimeData(AppDrag::DROP_STREAM_NAME, bob.stream()));
        QVERIFY(QTest::qWaitFor([&] { return !host.main()->candidateWindow()->isVisible(); }, Wait));
        QVERIFY(QTest::qWaitFor([&] { return !aud.main()->playedStream(bob.stream()); }, Wait));
        QVERIFY(!aud.main()->candidateWindow()->isVisible());

        // Ann switches camera: every viewer keeps playing her.
        Camera *before = ann.strip()->camera();
        QVERIFY(ann.strip()->changeCamera() != before);
        QCOMPARE(ann.strip()->camera()->name(), "Back camera");
        // Gives pictures from the old camera time to drain, so that the moving stamps checked next
        // come from the new one.
        QTest::qWait(500);
        QVERIFY(picturesMove(host.strip()->tile(ann.stream())));
        QVERIFY(picturesMove(bob.strip()->tile(ann.stream())));
        // A switch must not raise a second device event, because the listener would run the main
        // panel's init again.
        QCOMPARE(ann.deviceInitialized, 1);

        // Suspend and resume: the same names are played again.
        const QStringList played{host.stream()};
        aud.main()->deactivateApp();
        // While suspended the stream stays listed under its name but no longer plays, so that
        // resuming can find it again.
        QVERIFY(aud.main()->playedStream(host.stream()));
        QVERIFY(!aud.main()->playedStream(host.stream())->isPlaying());
        QVERIFY(aud.main()->hostWindow()->display()->isStopped());
        aud.main()->activateApp();
        // Checked without a wait: activateApp has to restart the stream before it returns.
        QVERIFY(aud.main()->playedStream(host.stream())->isPlaying());
        QVERIFY(picturesMove(aud.main()->hostWindow()));

        // Bob leaves: his tile goes everywhere.
        bob.nc.close();
        QVERIFY(tileCount(host, 1));
        QVERIFY(tileCount(ann, 1));
        QVERIFY(!host.strip()->tile(bob.stream()));
        QVERIFY(host.strip()->tile(ann.stream()));

        // The host leaves: the audience goes back to stand-by.
        host.nc.close();
        QVERIFY(QTest::qWaitFor([&] { return aud.main()->currentState() == "standby"; }, Wait));
        QVERIFY(aud.codes.contains(3));
        QVERIFY(!aud.main()->playedStream(host.stream()));
    }

    // A shorter meeting for what differs on a phone: the strip's own state, the turned host video
    // and tiles without name tags.
    void phoneScreens()
    {
        auto *global = new BroadcasterConfig;
        global->setDeviceType(AppConstants::DEVICE_TYPE_PHONE);
        ApplicationCache::setConfiguration(global);
        StreamingTestServer t;
        QVERIFY(t.start());
        const QDateTime start = QDateTime::currentDateTime().addSecs(3 * 3600 + 25 * 60);
        LiveMember aud(t, "Ada Audience", 3, t.audienceToken(), false, start);
        QVERIFY(QTest::qWaitFor([&] { return aud.main()->currentState() == "standby"; }, Wait));
        LiveMember host(t, "Dr. Host", 1, t.hostToken(), false);
        QVERIFY(QTest::qWaitFor([&] { return host.deviceInitialized == 1; }, Wait));
        LiveMember ann(t, "Ann Candidate", 2, t.candidateToken(), false);
        LiveMember bob(t, "Bob Candidate", 2, t.candidateToken(), false);
        for (LiveMember *p : {&host, &ann, &bob})
            QVERIFY(tileCount(*p, 2));
        QCOMPARE(ann.strip()->currentState(), "phone");
        // The turn comes from rotateHostVideo, which the device listener calls for a host on a
        // phone only.
        QCOMPARE(host.main()->hostWindow()->rotationAngle(), -90);
        QVERIFY(!host.strip()->tiles().first()->nameTagVisible());
        QVERIFY(picturesMove(host.strip()->tiles().first()));
        cleanPictures();
        shoot(aud, "audience_standby");
        shoot(ann, "candidate_waiting");
        SyntheticCamera::setCaptureStampEnabled(true);
        // The drop follows without a wait for the reply; waiting until the audience plays Ann
        // covers both steps.
        host.nc.call("startBroadcast", {});
        dropOn(host.main(), AppDrag::mimeData(AppDrag::STREAM_NAME, ann.stream()));
        QVERIFY(QTest::qWaitFor([&] { return aud.main()->playedStream(ann.stream()); }, Wait));
        QVERIFY(QTest::qWaitFor([&] { return ann.main()->candidateWindow()->isVisible(); }, Wait));
        QVERIFY(picturesMove(aud.main()->candidateWindow()));
        cleanPictures();
        shoot(host, "host_on_air");
        shoot(ann, "candidate_on_air");
        shoot(aud, "audience_host_and_candidate");
    }
};

QTEST_MAIN(tst_MeetingLive)
#include "tst_meeting_live.moc"
