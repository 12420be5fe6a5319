/*
 * Drives the meeting panels as widgets, with the outside world replaced: server calls are
 * recorded, cameras are synthetic, media players are fakes, drags are written to a list and time
 * moves only when a test advances it. A test builds a participant's context, makes a panel on it,
 * then plays the server's part by handing the panel changed lists or answers. It checks what the
 * panel shows and which calls it sends. The manual clock, the camera setup and the drag starter
 * are shared by all tests in the run, so tests work from the current clock value and put a changed
 * camera setup back.
 */
#include "PanelHarness.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AppDrag.h"
#include "broadcaster/component/DropZoneBullsEye.h"
#include "broadcaster/component/TimeBox.h"
#include "broadcaster/component/VideoPlayPanel.h"
#include "broadcaster/component/asset/AssetVideoPlayer.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/DeviceInitalizedEvent.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/Camera.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/media/Microphone.h"
#include "platform/media/display/VideoDisplay.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/UiClock.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QtTest>

namespace {
const qint64 kBase = 1767000000000; // the wall clock at UiClock's manual 0

QVariantMap entry(const QString &name, const QString &type, const QString &user)
{
    return {{"streamName", name},  {"streamType", type}, {"clientId", "id-" + user}, {"userName", user},
            {"audioMuted", false}, {"rotationAngle", 0}, {"mutedPermanently", false}};
}
QVariantMap change(const QString &n)
{
    return {{"code", "change"}, {"name", n}};
}
QVariantMap del(const QString &n)
{
    return {{"code", "delete"}, {"name", n}};
}

// A participant's context without a server: calls are recorded.
struct Scripted
{
    NetConnection nc;
    BroadcasterConfig config;
    QStringList calls;
    QList<MeetingContext::ResultHandler> answers;
    MeetingContext context;
    // The context points into this object and the recorder captures this, so a Scripted must not
    // be copied or moved, and it has to be declared before the panels that use its context.
    // Answers are kept, not given, so a test decides when a reply arrives, or that it never does.
    Scripted(int role, const QString &device = AppConstants::DEVICE_TYPE_TABLET)
    {
        config.scopeName = "Office_5";
        config.userStreamid = "me";
        config.userName = "Me";
        config.setUserType(role);
        config.setDeviceType(device);
        context.connection = &nc;
        context.config = &config;
        context.rtmpUrl = "rtmp://127.0.0.1:1/KerloBroadcaster/Office_5";
        context.caller = [this](const QString &name, const QVariantList &args,
                                MeetingContext::ResultHandler h) {
            // Only the first argument is recorded, which for the calls checked here is the stream
            // name.
            calls << name + (args.isEmpty() ? QString() : " " + args.first().toString());
            answers << h;
        };
    }
    // Hands over the recorded calls and leaves the list empty, so each check sees only what
    // happened since the one before. The kept answers are not touched.
    QStringList takeCalls() { return std::exchange(calls, {}); }
};

// Deletes data after the event, since a drop event does not own it; the caller must not use it
// again. The cast is needed because event() is protected in QWidget but public in QObject, and the
// virtual call still reaches the widget. No drag-enter comes first, so the drop handler has to
// judge the data by itself.
void drop(QWidget *target, QMimeData *data)
{
    QDropEvent e(QPointF(target->width() / 2, target->height() / 2), Qt::MoveAction | Qt::CopyAction, data,
                 Qt::LeftButton, Qt::NoModifier);
    // Straight to the widget, as a drop the application routes to it.
    static_cast<QObject *>(target)->event(&e);
    delete data;
}

// Carries the same format name and text as one of our own drags but is not made by
// AppDrag::mimeData(), so the panels must tell the two apart by more than the format.
QMimeData *foreign(const QString &format, const QString &name)
{
    auto *d = new QMimeData;
    d->setData(format, name.toUtf8());
    return d;
}

// Moves 30 pixels, well past Qt's default drag distance of 10, with the left button held as a real
// move reports it. sendEvent() returns only after delivery, so a drag it starts is already in
// m_drags when this returns. The release leaves no press pending for the next call.
void pressAndMove(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    const QPointF to = at + QPointF(30, 0);
    QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(w, &release);
}
} // namespace

class tst_MeetingComponents : public QObject
{
    Q_OBJECT
    QStringList m_drags;

private slots:
    void initTestCase()
    {
        // Document players here are fakes: the panels under test never open files.
        AssetVideoPlayer::setPlayerFactory(
            [](QObject *parent) { return new FakeMediaPlayer(nullptr, parent); });
        Camera::configureSynthetic("front,back");
        Microphone::configureSynthetic("none");
        // From here on time stands still until advanceForTest(), and it is not reset between
        // tests.
        UiClock::setManualForTest(true);
        AppDrag::setStarterForTest([this](QWidget *source, QMimeData *data) {
            const QString f =
                data->hasFormat(AppDrag::STREAM_NAME) ? AppDrag::STREAM_NAME : AppDrag::DROP_STREAM_NAME;
            m_drags << source->objectName() + " " + f + " " + AppDrag::streamName(data, f);
        });
    }
    void init() { m_drags.clear(); }

    void countdownOnTheClock_data()
    {
        QTest::addColumn<qint64>("toGo");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("running");
        const qint64 s = 1000, d = 86400 * s;
        QTest::newRow("past") << -60 * s << QStringList{"00", "00", "00", "00"} << false;
        QTest::newRow("exactly now") << qint64(0) << QStringList{"00", "00", "00", "00"} << false;
        QTest::newRow("1 d 2 h 3 m 4 s")
            << d + (2 * 3600 + 3 * 60 + 4) * s << QStringList{"01", "02", "03", "04"} << true;
        QTest::newRow("100 days") << 100 * d << QStringList{"100", "00", "00", "00"} << true;
    }
    void countdownOnTheClock()
    {
        QFETCH(qint64, toGo);
        QFETCH(QStringList, shown);
        QFETCH(bool, running);
        BroadcasterConfig config;
        config.broadcastTitle = "Quarterly review";
        // Earlier tests and data rows have already moved the manual clock, so the present is read
        // from it and not taken as kBase.
        const qint64 now = kBase + UiClock::instance()->now();
        config.broadcastStartTime = QDateTime::fromMSecsSinceEpoch(now + toGo);
        BroadcastStandByPanel panel(nullptr, &config);
        panel.setClockForTest([] { return kBase + UiClock::instance()->now(); });
        panel.init();
        auto figures = [&panel] {
            return QStringList{panel.days()->time(), panel.hours()->time(), panel.mins()->time(),
                               panel.secs()->time()};
        };
        QCOMPARE(figures(), shown);
        QCOMPARE(panel.isTimerRunning(), running);
        QCOMPARE(panel.standbyTitle()->text(), "Quarterly review");
        QVERIFY(panel.scheduleTime()->text().startsWith("Scheduled for: "));
        UiClock::advanceForTest(3000);
        // A start that is not in the future never gets a timer, so three seconds bring no tick.
        // The first figures, set by init(), do not count as one either.
        QCOMPARE(panel.ticks(), running ? 3 : 0);
        // Picks out the row with 1 d 2 h 3 m 4 s: three seconds later the 4 has become 1 and the
        // larger units are unchanged.
        if (toGo > 86400000 && toGo < 2 * 86400000)
            QCOMPARE(figures(), (QStringList{"01", "02", "03", "01"}));
    }

    void countdownCrossesTheStartAndRestartsWithOneTimer()
    {
        BroadcasterConfig config;
        config.setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        config.broadcastStartTime = QDateTime::fromMSecsSinceEpoch(kBase + UiClock::instance()->now() + 2500);
        BroadcastStandByPanel panel(nullptr, &config);
        panel.setClockForTest([] { return kBase + UiClock::instance()->now(); });
        // The main panel's start follows the panel's own start: still one tick a second.
        panel.init();
        // A second timer would show as four ticks after 2000 ms where two are expected. With 2500
        // ms to go, the second tick leaves 500 ms, so "00" is shown while the timer still runs;
        // the third passes the start and stops it.
        panel.init();
        QCOMPARE(panel.currentState(), "tablet");
        QCOMPARE(panel.secs()->time(), "02");
        UiClock::advanceForTest(2000);
        QCOMPARE(panel.ticks(), 2);
        QCOMPARE(panel.secs()->time(), "00");
        QVERIFY(panel.isTimerRunning());
        UiClock::advanceForTest(1000);
        QVERIFY(!panel.isTimerRunning());
        UiClock::advanceForTest(5000);
        QCOMPARE(panel.ticks(), 3);
        // Stopped: the figures stay; a later start counts again.
        config.broadcastStartTime =
            QDateTime::fromMSecsSinceEpoch(kBase + UiClock::instance()->now() + 10000);
        // The panel reads the start time through its config pointer again, so init() is enough to
        // pick up the new value. The tick count is a running total that a restart does not clear,
        // hence still 3 below.
        panel.init();
        QCOMPARE(panel.secs()->time(), "10");
        panel.stopTimer();
        UiClock::advanceForTest(3000);
        QCOMPARE(panel.secs()->time(), "10");
        QCOMPARE(panel.ticks(), 3);
    }

    void countdownStartText()
    {
        BroadcasterConfig config;
        config.broadcastStartTime = QDateTime(QDate(2027, 3, 7), QTime(15, 5), Qt::LocalTime);
        BroadcastStandByPanel panel(nullptr, &config);
        // init() has not been called: the constructor already fills in the text, and without a
        // device type the state is "normal".
        QCOMPARE(panel.scheduleTime()->text(), "Scheduled for: 03/07/2027 3:5 PM");
        QCOMPARE(panel.currentState(), "normal");
        TimeBox box;
        QCOMPARE(box.circleLabelFontSize, 30);
        QCOMPARE(box.circleLabelWidth, 100);
    }

    void hostPanelDropsAndBullsEye()
    {
        Scripted s(AppConstants::ROLE_TYPE_HOST);
        HarnessMainPanel panel(s.context);
        panel.resize(800, 400);
        panel.show();
        Camera *cam = Camera::getCamera(0);
        panel.init(cam);
        QCOMPARE(panel.hostWindow()->display()->camera(), cam);
        QCOMPARE(panel.hostWindow()->userId()->text(), "Me (Host)");
        QCOMPARE(panel.hooks, (QStringList{"tab", "chat 1", "attendees 1"}));

        // Outside drops send nothing; a drop of our own tile puts him on air.
        drop(&panel, foreign(AppDrag::STREAM_NAME, "Office_5_ann"));
        // Nothing was taken before this, so it also shows that the host's init() sends no call.
        QVERIFY(s.takeCalls().isEmpty());
        // The format for dragging out of the main panel means nothing when dropped back on it;
        // only a strip tile's format is accepted.
        drop(&panel, AppDrag::mimeData(AppDrag::DROP_STREAM_NAME, "Office_5_ann"));
        QVERIFY(s.takeCalls().isEmpty());
        drop(&panel, AppDrag::mimeData(AppDrag::STREAM_NAME, "Office_5_ann"));
        QCOMPARE(s.takeCalls(), QStringList{"addCandidateReadyBroadcast Office_5_ann"});
        // With no candidate on air the bull's eye belongs to the host window. Once one is shown,
        // the same call marks the candidate window, as checked further down.
        panel.enableDisableBullEyes(true);
        QVERIFY(panel.hostWindow()->bullsEyeComponent()->isVisible());
        panel.enableDisableBullEyes(false);

        QVariantMap ready{{"Office_5_ann", entry("Office_5_ann", "candidate", "Ann")}};
        // The drop above only sent a call. What puts the candidate window on screen is this change
        // of the ready list, which a server would send to everyone.
        panel.panelState()->onBroadcastReadyStreamsChanged(ready, {change("Office_5_ann")});
        QVERIFY(panel.candidateWindow()->isVisible());
        QCOMPARE(panel.candidateWindow()->userId()->text(), "Ann");
        QVERIFY(panel.playedStream("Office_5_ann"));
        panel.enableDisableBullEyes(true);
        QVERIFY(panel.candidateWindow()->bullsEyeComponent()->isVisible());
        // Ann is already on air, so dropping her again must send nothing. Dropping Bob swaps them,
        // and the removal has to be sent before the addition.
        drop(&panel, AppDrag::mimeData(AppDrag::STREAM_NAME, "Office_5_ann"));
        QVERIFY(s.takeCalls().isEmpty());
        drop(&panel, AppDrag::mimeData(AppDrag::STREAM_NAME, "Office_5_bob"));
        QCOMPARE(s.takeCalls(), (QStringList{"removeCandidateReadyBroadcast Office_5_ann",
                                             "addCandidateReadyBroadcast Office_5_bob"}));

        // A drag from the candidate window, never from its mute control.
        pressAndMove(panel.candidateWindow()->micControl());
        QVERIFY(m_drags.isEmpty());
        // The window offers its stream in the "drop stream name" format, the one the strip takes
        // to end a candidate's time on air.
        pressAndMove(panel.candidateWindow()->display());
        QCOMPARE(m_drags, QStringList{"candidateWindow drop stream name Office_5_ann"});

        panel.panelState()->onBroadcastReadyStreamsChanged({}, {del("Office_5_ann")});
        QVERIFY(!panel.candidateWindow()->isVisible());
        QVERIFY(!panel.playedStream("Office_5_ann"));
        m_drags.clear();
        // The window still exists but plays no stream, so the same gesture has nothing to drag.
        pressAndMove(panel.candidateWindow()->display());
        QVERIFY(m_drags.isEmpty());

        // The document players' "asset" ends the host's document.
        panel.displayDocumentHostView({"http://x/v.mp4"}, "video/mp4");
        QCOMPARE(panel.currentState(), "document");
        QVERIFY(panel.documentWindow() && panel.documentWindow()->isVisible());
        QCOMPARE(panel.documentWindow()->currentState(), "video");
        // Ending the share in the document panel must travel back to the main panel, which leaves
        // the document state and clears its key.
        panel.documentWindow()->endShare();
        QCOMPARE(panel.currentState(), "normal");
        QVERIFY(!panel.documentWindow()->isVisible());
        QCOMPARE(panel.docKey(), QString());
    }

    void viewersRaiseStatusAndStandBy()
    {
        Scripted s(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_PHONE);
        HarnessMainPanel panel(s.context);
        panel.resize(480, 376);
        panel.show();
        QList<int> codes;
        // Registered before init(), so a status raised during start-up would be counted as well.
        EventDispatcher::addEventListener(
            &panel, BroadcastStatusChangeEvent::BROADCAST_STATUS_CHANGED,
            [&codes](UiEvent &e) { codes << static_cast<BroadcastStatusChangeEvent &>(e).code(); });
        panel.init();
        QCOMPARE(s.takeCalls(), QStringList{"isBroadcastStarted"});
        // The answer "not started" leads to stand-by. The stream list is already open at this
        // point, because the host's arrival is learnt from it, but the shared document is not.
        panel.panelState()->checkBroadcast({false});
        QVERIFY(panel.standbyWindow() && panel.standbyWindow()->isVisible());
        QVERIFY(!panel.hostWindow()->isVisible());
        QVERIFY(panel.soDocumentShare() == nullptr);
        QVERIFY(panel.sharedObject("broadcast_stream_list"));
        const QVariantMap list{{"S_h", entry("S_h", "host", "Hal")}};
        // The host's entry ends stand-by, and the countdown has to stop with it and not run on
        // behind the hidden panel. Only now is the shared document opened.
        panel.panelState()->onBroadcastStreamsChanged(list, {change("S_h")});
        QVERIFY(!panel.standbyWindow()->isVisible());
        QVERIFY(!panel.standbyWindow()->isTimerRunning());
        QVERIFY(panel.hostWindow()->isVisible());
        QCOMPARE(panel.hostWindow()->userId()->text(), "Hal (Host)");
        QVERIFY(panel.soDocumentShare());
        // A viewer's document: shown, and a record with no URL is not.
        panel.panelState()->onSharedDocumentChanged(
            {{"document", QVariantMap{{"docType", "image"}, {"url", "http://x/p1.png"}}}},
            {change("document")});
        QCOMPARE(panel.documentWindow()->shownUrl(), "http://x/p1.png");
        panel.panelState()->onBroadcastStreamsChanged({}, {del("S_h")});
        // Compared only at the end, so this fixes the number and order of the codes, not the step
        // that raised each one.
        QCOMPARE(codes, (QList<int>{1, 3}));
        QVERIFY(panel.standbyWindow()->isVisible());
        QVERIFY(panel.soDocumentShare() == nullptr);
        QVERIFY(!panel.playedStream("S_h"));
    }

    void stripDropsAndTiles()
    {
        Scripted s(AppConstants::ROLE_TYPE_HOST);
        VideoConferencePanel strip;
        strip.setContext(s.context);
        strip.resize(1000, 200);
        strip.show();
        QCOMPARE(strip.init(), QString("front"));
        QCOMPARE(strip.currentState(), "tablet");
        // The host sees himself in the main panel, so his strip keeps the self-view hidden. A
        // candidate's strip shows it, as the next test checks.
        QVERIFY(strip.camDisplay()->isHidden());
        // Only the main panel's own "drop stream name" takes a candidate off air.
        drop(strip.sVideoPanel(), AppDrag::mimeData(AppDrag::STREAM_NAME, "Office_5_ann"));
        drop(strip.sVideoPanel(), foreign(AppDrag::DROP_STREAM_NAME, "Office_5_ann"));
        QVERIFY(s.takeCalls().isEmpty());
        drop(strip.sVideoPanel(), AppDrag::mimeData(AppDrag::DROP_STREAM_NAME, "Office_5_ann"));
        QCOMPARE(s.takeCalls(), QStringList{"removeCandidateReadyBroadcast Office_5_ann"});

        QVariantMap live{{"Office_5_ann", QVariantMap{{"userName", "Ann"}, {"clientId", "7"}}},
                         {"Office_5_bob", QVariantMap{{"userName", "Bob"}, {"clientId", "8"}}},
                         {s.config.camStreamName(), QVariantMap{{"userName", "Me"}}}};
        // The own stream stands between the two others and must take neither a tile nor an id, so
        // Bob gets video1.
        strip.liveStreamListChanged(
            live, {change("Office_5_ann"), change(s.config.camStreamName()), change("Office_5_bob")});
        QCOMPARE(strip.tiles().size(), 2);
        QCOMPARE(strip.tiles().at(0)->objectName(), "video0");
        QCOMPARE(strip.tiles().at(1)->objectName(), "video1");
        QCOMPARE(strip.tiles().at(0)->width(), 240);
        // Tiles are 240 wide with a gap of 10, so the second starts at 250.
        QCOMPARE(strip.tiles().at(1)->x(), 250);
        QVERIFY(strip.tiles().at(0)->showControl());
        // A mute change reaches the tile through its record.
        live.insert("Office_5_bob",
                    QVariantMap{{"userName", "Bob"}, {"audioMuted", true}, {"rotationAngle", 90}});
        strip.liveStreamListChanged(live, {change("Office_5_bob")});
        QVERIFY(strip.tile("Office_5_bob")->micControl()->isChecked());
        QCOMPARE(strip.tile("Office_5_bob")->rotationAngle(), 90);
        // The host drags a tile, its mute control included.
        pressAndMove(strip.tile("Office_5_bob")->micControl());
        // Unlike the candidate window, a strip tile can be dragged by its mute control. It uses
        // the "stream name" format, which the main panel accepts.
        QCOMPARE(m_drags, QStringList{"video1 stream name Office_5_bob"});
        live.remove("Office_5_ann");
        strip.liveStreamListChanged(live, {del("Office_5_ann")});
        QCOMPARE(strip.tiles().size(), 1);
        // Bob's tile keeps its object but moves from 250 to 0 to close the gap Ann left.
        QCOMPARE(strip.tiles().at(0)->x(), 0);
    }

    void candidateStripSelfViewAndCamera()
    {
        Scripted s(AppConstants::ROLE_TYPE_CANDIDATE, AppConstants::DEVICE_TYPE_PHONE);
        VideoConferencePanel strip;
        strip.setContext(s.context);
        strip.resize(480, 150);
        strip.show();
        QCOMPARE(strip.init(), QString("front"));
        QVERIFY(strip.camDisplay()->isVisible());
        QCOMPARE(strip.camDisplay()->rotationAngle(), -90);
        QVERIFY(!strip.camDisplay()->nameTagVisible());
        drop(strip.sVideoPanel(), AppDrag::mimeData(AppDrag::DROP_STREAM_NAME, "Office_5_ann"));
        QVERIFY(s.takeCalls().isEmpty());
        strip.liveStreamListChanged({{"Office_5_ann", QVariantMap{{"userName", "Ann"}}}},
                                    {change("Office_5_ann")});
        // A candidate may look but not steer: no mute control, no cross-hair and, below, no drag
        // on another's tile.
        QVERIFY(!strip.tile("Office_5_ann")->showControl());
        QVERIFY(!strip.tile("Office_5_ann")->crossHairControl());
        pressAndMove(strip.tile("Office_5_ann"));
        QVERIFY(m_drags.isEmpty());
        // Camera switch: the settings but the key-frame interval go with it; muted: no sound.
        Camera *front = strip.camera();
        // The two cameras get different intervals so that a copied one would show: the back camera
        // must keep 12 and not take 30. Its size and quality are never set here, so those values
        // can only come from the switch.
        front->setKeyFrameInterval(30);
        Camera::getCamera(1)->setKeyFrameInterval(12);
        Camera *back = strip.changeCamera();
        QVERIFY(back != front);
        QCOMPARE(back, Camera::getCamera(1));
        QCOMPARE(back->width(), 160);
        QCOMPARE(back->height(), 214);
        QCOMPARE(back->quality(), 95);
        QCOMPARE(back->keyFrameInterval(), 12);
        QCOMPARE(strip.camDisplay()->display()->camera(), back);
        QVERIFY(strip.rotateVideo("back"));
        QCOMPARE(strip.camDisplay()->rotationAngle(), 90);
        QCOMPARE(strip.changeCamera(), front);
        // No microphone is configured, hence the null; the muted state must still reach the global
        // flag and the self-view's control. The second call also turns the flag on again, as it
        // outlives this strip.
        strip.changeMic(nullptr, true, true);
        QVERIFY(!ApplicationCache::isMicEnabled);
        QVERIFY(strip.camDisplay()->micControl()->isChecked());
        strip.changeMic(nullptr, false, false);
        QVERIFY(ApplicationCache::isMicEnabled);
        // The own entry deleted: the self-view goes.
        strip.liveStreamListChanged({}, {del(s.config.camStreamName())});
        QVERIFY(strip.camDisplay()->isHidden());
        // With the self-view gone there is nothing to turn, and the result says so.
        QVERIFY(!strip.rotateVideo("front"));
    }

    void registersOnceAcrossAnEarlyCameraSwitch()
    {
        Scripted s(AppConstants::ROLE_TYPE_CANDIDATE, AppConstants::DEVICE_TYPE_PHONE);
        VideoConferencePanel strip;
        strip.setContext(s.context);
        int initialized = 0;
        EventDispatcher::addEventListener(&strip, DeviceInitalizedEvent::DEVICE_INITIALIZED,
                                          [&initialized](UiEvent &) { ++initialized; });
        strip.init();
        const QVariantMap started{{"code", "NetStream.Publish.Start"}};
        // Plays the server's notice that publishing has begun, which is what makes the strip
        // register. The calls are compared without being taken, so the later size checks count
        // from the start of the test.
        emit strip.publishedStream()->netStatus(started);
        QCOMPARE(s.calls, QStringList{"addGuestStream " + s.config.camStreamName()});
        // The camera switch republishes before the answer came: no second registration.
        strip.changeCamera();
        // The stream is asked for again after the switch, so the notice comes from whichever one
        // the strip publishes on now.
        emit strip.publishedStream()->netStatus(started);
        QCOMPARE(s.calls.size(), 1);
        // The same answer is delivered twice on purpose: the strip must announce itself once only.
        // The live list is checked after the answer.
        s.answers.first()(true);
        s.answers.first()(true);
        QCOMPARE(initialized, 1);
        QVERIFY(strip.liveList());
        strip.changeCamera();
        emit strip.publishedStream()->netStatus(started);
        QCOMPARE(s.calls.size(), 1);
    }

    void documentPanelKeepsTheFirstStop()
    {
        qint64 now = 50000;
        Scripted s(AppConstants::ROLE_TYPE_AUDIENCE);
        DocumentSharePanel doc;
        doc.setContext(s.context);
        doc.setClockForTest([&now] { return now; });
        QCOMPARE(DocumentSharePanel::playTypeOf("video/mp4"), "video");
        QCOMPARE(DocumentSharePanel::playTypeOf("application/x-unknown"), "image");
        // The type is matched without regard to case, as "VIDEO" opens the video state. Times in
        // the record and the player are seconds, while the test clock counts milliseconds.
        doc.displayDoc({{"docType", "VIDEO"}, {"url", "rtmp://x/cfx/st/mp4:a.mp4"}, {"startTime", 10}});
        QCOMPARE(doc.currentState(), "video");
        static_cast<FakeMediaPlayer *>(doc.videoAudioDisp()->player()->mediaPlayer())->setTimeForTest(14);
        // The phone put the document away, then the app went to the background.
        doc.stopDocShare(true);
        // The second stop comes 3 s after the first and must not replace it. Reopening 5 s after
        // the first stop gives 14 + 5 + 2 = 21; had the second stop counted, only 2 s would have
        // passed and the result would be 18. The record's startTime of 30 is not used while a play
        // head is remembered.
        now += 3000;
        doc.stopDocShare(true);
        now += 2000;
        QCOMPARE(doc.rememberedPlayHead(), 14);
        doc.displayDoc({{"docType", "video"}, {"url", "rtmp://x/cfx/st/mp4:a.mp4"}, {"startTime", 30}});
        QCOMPARE(doc.position(), 14.0 + 5 + 2);
        // Stopping with false forgets the play head, so the next opening goes by the record again:
        // 30 + 2 = 32.
        doc.stopDocShare(false);
        QCOMPARE(doc.rememberedPlayHead(), 0);
        doc.displayDoc({{"docType", "video"}, {"url", "rtmp://x/cfx/st/mp4:a.mp4"}, {"startTime", 30}});
        QCOMPARE(doc.position(), 32.0);
    }

    void singleCameraDoesNotSwitch()
    {
        Camera::configureSynthetic("front");
        Scripted s(AppConstants::ROLE_TYPE_HOST);
        VideoConferencePanel strip;
        strip.setContext(s.context);
        strip.init();
        Camera *only = strip.camera();
        QCOMPARE(strip.changeCamera(), only);
        // The camera setup is shared by the whole run, so the two cameras the other tests count on
        // are put back.
        Camera::configureSynthetic("front,back");
    }
};

// Widgets need a full QApplication, which this macro creates; the model tests do with the variant
// that has no GUI.
QTEST_MAIN(tst_MeetingComponents)
#include "tst_meeting_components.moc"
