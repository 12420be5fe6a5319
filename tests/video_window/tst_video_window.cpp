/*
 * Puts one VideoWindow tile under a plain top-level widget, feeds it synthetic Qt events, stream
 * statuses and camera frames, and checks the state and events that come out. Time is moved by hand
 * through UiClock, so a delay can be tested to the millisecond: still there at 999, gone at 1000.
 * The tile's bubbling events are caught by listeners on the top widget and collected in lists that
 * the tests compare as a whole. The fixture builds the tile as on a phone; tests of the crosshair
 * switch the device type first, since the tile reads it when something happens. The overlays are
 * also tested on their own, without a tile.
 */
#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/DropZoneBullsEye.h"
#include "broadcaster/component/DropZoneCrosshair.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/event/MicrophoneChangeEvent.h"
#include "broadcaster/event/TargetDisplayPromptEvent.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/media/display/VideoDisplay.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiClock.h"
#include "platform/ui/UiTimer.h"

#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

namespace {
// A camera with no device behind it: a frame exists only when a test calls deliver, so the number
// of frames a display has received is known exactly.
class StillCamera : public Camera
{
public:
    StillCamera() : Camera(QStringLiteral("still"), 7, QStringLiteral("front")) {}
    void deliver(const QImage &img) { emit frameCaptured(img, 0); }

protected:
    // Both hooks stay empty, yet attachCamera is expected to make isCapturing true and detaching
    // to make it false; that state therefore lives in the base class.
    void startCapture() override {}
    void stopCapture() override {}
};

// A row that takes drops, as the strip and the main panel do.
class DropRow : public QWidget
{
public:
    explicit DropRow(QWidget *parent) : QWidget(parent) { setAcceptDrops(true); }
    // Keeps the handlers' calls in order. A drop entry also carries the mime text, so a comparison
    // shows both that the drop arrived and that its payload came through.
    QStringList seen;

protected:
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        seen << "enter";
        e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        seen << "move";
        e->acceptProposedAction();
    }
    void dropEvent(QDropEvent *e) override
    {
        seen << "drop:" + e->mimeData()->text();
        e->acceptProposedAction();
    }
};

void advance(int ms)
{
    UiClock::advanceForTest(ms);
}

// Asks for the widget's own hidden state instead of isVisible, which would also be false for a
// widget that is merely inside an invisible parent.
bool shown(QWidget *w)
{
    return !w->isHidden();
}
} // namespace

class TestVideoWindow : public QObject
{
    Q_OBJECT
private:
    // Filled by the listener that init puts on the top widget. Codes and client ids are appended
    // together, so the same index in both lists belongs to the same event.
    QList<int> m_micCodes;
    QStringList m_micClients;
    // Prompt codes in the order raised: the crosshair tests expect 1 for an entry and 2 for the
    // leave that ends it.
    QList<int> m_promptCodes;
    // The fixture owns the top widget, and the tile is deleted with it as its descendant. After
    // cleanup m_tile must not be touched until init has assigned a new one.
    QWidget *m_top = nullptr;
    VideoWindow *m_tile = nullptr;

    // Changes the current configuration in place. Tests call it after init has built the tile, so
    // the tile has to look the type up at the time of an event and not remember it from
    // construction.
    void useDevice(const QString &deviceType)
    {
        ApplicationCache::configuration()->setDeviceType(deviceType);
    }
    // Sends a press without a release, which is enough to reveal the control. The point is in the
    // coordinates of the widget passed in.
    void press(QWidget *w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    void tapMic() { QTest::mouseClick(m_tile->micControl(), Qt::LeftButton); }
    // Emits the stream's own signal, so connected slots receive the code just as they would a
    // status coming from the stream itself.
    void sendStatus(NetStream &ns, const QString &code) { emit ns.netStatus({{"code", code}}); }

private slots:
    // Qt Test runs this before each test function and again before each data row, so rows never
    // see each other's tile, lists or configuration.
    void init()
    {
        // The manual clock comes first, so that no timer the tile starts can run on real time.
        UiClock::setManualForTest(true);
        EventDispatcher::resetForTest();
        ApplicationCache::resetForTest();
        // Has to precede useDevice, which dereferences the current configuration.
        ApplicationCache::setConfiguration(new BroadcasterConfig);
        useDevice(AppConstants::DEVICE_TYPE_PHONE);
        // With no fade a pop-up is open as soon as it is raised, so its state can be checked
        // without moving the clock.
        PopUpContainer::setFadeDurationForTest(0);
        m_micCodes.clear();
        m_micClients.clear();
        m_promptCodes.clear();
        m_top = new QWidget;
        m_top->resize(480, 800);
        m_tile = new VideoWindow(m_top);
        // Later numbers rest on this size: the centre is at 100, 75, and the rotation test samples
        // pixels at x 20 and x 180.
        m_tile->setGeometry(0, 0, 200, 150);
        // Both events bubble: the owner hears them.
        EventDispatcher::addEventListener(m_top, MicrophoneChangeEvent::MICROPHONE_CHANGED,
                                          [this](UiEvent &e) {
                                              auto &m = static_cast<MicrophoneChangeEvent &>(e);
                                              m_micCodes << m.code();
                                              m_micClients << m.clientId();
                                              // The tile's own events carry no microphone. Inside
                                              // a lambda QVERIFY returns from the lambda only: the
                                              // failure is recorded, but the test function runs
                                              // on.
                                              QVERIFY(!m.mic());
                                          });
        EventDispatcher::addEventListener(
            m_top, TargetDisplayPromptEvent::TARGET_DISPLAY_PROMPT,
            [this](UiEvent &e) { m_promptCodes << static_cast<TargetDisplayPromptEvent &>(e).code(); });
        m_top->show();
    }

    void cleanup()
    {
        // The tile is deleted before the clock moves, so a timer that outlived it would fire here,
        // inside the test that left it behind. The 10000 ms exceed the longest delay tested, the
        // 3000 ms of the revealed control.
        delete m_top;
        m_top = nullptr;
        advance(10000); // timers of a deleted tile must be gone with it
        UiClock::setManualForTest(false);
    }

    // Other tests build on these defaults: the crosshair is already allowed, so tablet tests need
    // not enable it, while the name tag is visible and the control not offered, so the reveal test
    // must change both.
    void startsInItsDefaults()
    {
        QVERIFY(shown(m_tile->bi()));
        QVERIFY(!m_tile->micControl()->isChecked());
        QCOMPARE(m_tile->rotationAngle(), 0);
        QVERIFY(!m_tile->isMutedPermanently());
        QVERIFY(m_tile->crossHairControl());
        QVERIFY(m_tile->nameTagVisible());
        QVERIFY(!m_tile->showControl());
        QVERIFY(!m_tile->dropShadowVisible());
        QCOMPARE(m_tile->borderWeight(), 0);
        QCOMPARE(m_tile->display()->parentWidget(), m_tile->videoWindow());
        QVERIFY(!shown(m_tile->bullsEyeCrosshair()) && !shown(m_tile->bullsEyeComponent()));
    }

    // Each start code hides the indicator 2000 ms later; a stop shows it at
    // once; no timer is cancelled.
    void busyIndicatorFollowsPlayCodes()
    {
        NetConnection nc;
        NetStream ns(&nc);
        // The stream and its connection are locals and die before cleanup deletes the tile, so the
        // tile has to survive the stream it was attached to.
        m_tile->attachStream(&ns);
        m_tile->attachStream(&ns); // listens once
        sendStatus(ns, "NetStream.Play.Start");
        // One timer after one start code shows that attaching the same stream twice did not
        // subscribe twice; a doubled subscription would have made two.
        QCOMPARE(m_tile->findChildren<UiTimer *>().size(), 1);
        // The starts fall at 0 and 1000 ms, so their timers are due at 2000 and 3000. The
        // indicator goes at 2000 although the second start is only 1000 ms old, because a new
        // start does not put off the earlier timer.
        advance(1000);
        sendStatus(ns, "NetStream.Play.Start");
        advance(999);
        QVERIFY(shown(m_tile->bi()));
        advance(1);
        QVERIFY(!shown(m_tile->bi()));

        // The clock stands at 2000 and the second start's timer is still pending for 3000. Neither
        // the stop nor the unpublish code cancels it, so the indicator shown here is hidden again
        // 1000 ms later.
        sendStatus(ns, "NetStream.Play.Stop"); // 1 s after the second start
        QVERIFY(shown(m_tile->bi()));
        sendStatus(ns, "NetStream.Play.UnpublishNotify");
        advance(999);
        QVERIFY(shown(m_tile->bi()));
        advance(1);
        QVERIFY(!shown(m_tile->bi()));

        // No timer is pending any more, so this stop leaves the indicator up until another start
        // code arrives.
        sendStatus(ns, "NetStream.Play.Stop");
        m_tile->attachStream(nullptr); // leaves the indicator as it is
        QVERIFY(shown(m_tile->bi()));
        sendStatus(ns, "NetStream.Play.Start"); // still subscribed: the owner closes the stream
        advance(2000);
        QVERIFY(!shown(m_tile->bi()));
    }

    void cameraHidesIndicatorAtOnce()
    {
        StillCamera cam;
        m_tile->setSource(StreamingVideoSource::emptyLive());
        m_tile->attachCamera(&cam);
        // The clock has not moved since the attach: a camera needs no 2000 ms wait, unlike a
        // stream's start code.
        QVERIFY(!shown(m_tile->bi()));
        QVERIFY(cam.isCapturing());
        cam.deliver(QImage(16, 16, QImage::Format_RGB32));
        QCOMPARE(m_tile->display()->framesShown(), 1);
        m_tile->attachCamera(nullptr);
        QVERIFY(!cam.isCapturing());
        // Detaching the camera stops the capture but does not bring the indicator back.
        QVERIFY(!shown(m_tile->bi()));
    }

    void changeMuteButton()
    {
        m_tile->changeMuteButton(true);
        QVERIFY(m_tile->micControl()->isChecked());
        // Icons are compared by address, so the tile must hold a pointer to the shared asset, and
        // the accessor must return the same object on each call. The checked state goes with
        // IMAGE_AUDIO_MUTE_OFF, the unchecked one with IMAGE_AUDIO_MUTE.
        QCOMPARE(m_tile->micIcon(), &AssetConstants::IMAGE_AUDIO_MUTE_OFF());
        m_tile->changeMuteButton(false);
        QVERIFY(!m_tile->micControl()->isChecked());
        QCOMPARE(m_tile->micIcon(), &AssetConstants::IMAGE_AUDIO_MUTE());
        // Permanently muted: the control no longer follows.
        m_tile->setIsMutedPermanently(true);
        m_tile->changeMuteButton(true);
        QVERIFY(!m_tile->micControl()->isChecked());
        QCOMPARE(m_tile->micIcon(), &AssetConstants::IMAGE_AUDIO_MUTE());
    }

    void tapRaisesMicrophoneChanged_data()
    {
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<QString>("carried");
        QTest::newRow("participant") << "c42"
                                     << "c42";
        // Empty, null and the sentinel itself all leave the tile as the same sentinel, so a
        // listener has just one value to test for a missing id.
        QTest::newRow("empty") << "" << AppConstants::INVALID_CLIENT_ID;
        QTest::newRow("null") << QString() << AppConstants::INVALID_CLIENT_ID;
        QTest::newRow("sentinel") << AppConstants::INVALID_CLIENT_ID << AppConstants::INVALID_CLIENT_ID;
    }

    void tapRaisesMicrophoneChanged()
    {
        QFETCH(QString, clientId);
        QFETCH(QString, carried);
        m_tile->setShowControl(true);
        // Gives the tile a real id first. Without it the empty and null rows would also pass if
        // setClientId ignored such input and left an untouched default in place.
        m_tile->setClientId("someone else");
        m_tile->setClientId(clientId);
        tapMic();
        QVERIFY(m_tile->micControl()->isChecked());
        QCOMPARE(m_tile->micIcon(), &AssetConstants::IMAGE_AUDIO_MUTE_OFF());
        tapMic();
        // The first tap checks the control and raises the disable code; the second unchecks it and
        // raises the enable code. Both carry the same id.
        QCOMPARE(m_micCodes, (QList<int>{MicrophoneChangeEvent::MICROPHONE_DISABLE,
                                         MicrophoneChangeEvent::MICROPHONE_ENABLE}));
        QCOMPARE(m_micClients, (QStringList{carried, carried}));
        QCOMPARE(m_tile->micIcon(), &AssetConstants::IMAGE_AUDIO_MUTE());
    }

    // A permanently muted participant cannot be unmuted: nothing is raised,
    // the message shows, and the control keeps showing the real state.
    void tapOnPermanentlyMuted()
    {
        m_tile->setShowControl(true);
        // Must come before the permanent flag, since changeMuteButton has no effect once that is
        // set.
        m_tile->changeMuteButton(true);
        m_tile->setIsMutedPermanently(true);
        tapMic();
        QVERIFY(m_micCodes.isEmpty());
        // A checkable Qt button flips on a click, so finding it still checked means the tile undid
        // or prevented the flip.
        QVERIFY(m_tile->micControl()->isChecked());
        QCOMPARE(m_tile->micIcon(), &AssetConstants::IMAGE_AUDIO_MUTE_OFF());
        // Searches from the top widget, because the pop-up need not be a child of the tile.
        const QList<MobilePopUp *> popUps = m_top->findChildren<MobilePopUp *>();
        QCOMPARE(popUps.size(), 1);
        QCOMPARE(popUps[0]->message(), QStringLiteral("Cannot unmute a bad flash user!"));
        QVERIFY(popUps[0]->isOpen() && popUps[0]->isModal());
    }

    // On a phone a press reveals the hidden control for 3000 ms; a second
    // press does not extend that, a tap on the control does.
    void phoneRevealsControl()
    {
        // The reveal applies when the control is offered but the name tag is off; in that state
        // the control starts hidden.
        m_tile->setShowControl(true);
        m_tile->setNameTagVisible(false);
        QVERIFY(!shown(m_tile->micControl()));
        press(m_tile->display());
        QVERIFY(shown(m_tile->micControl()));
        const QRect g = m_tile->micControl()->geometry();
        // QRect::right() is one less than the true edge, hence the + 1. On the 200 by 150 tile the
        // control's right edge is at 100 and its top at 75, so its top right corner lies on the
        // centre.
        QCOMPARE(g.right() + 1, m_tile->width() / 2);
        QCOMPARE(g.top(), m_tile->height() / 2);
        // The second press comes at 2000 and lands on another child, yet the control still goes at
        // 3000, counted from the first press.
        advance(2000);
        press(m_tile->userId());
        advance(999);
        QVERIFY(shown(m_tile->micControl()));
        advance(1);
        QVERIFY(!shown(m_tile->micControl()));
        QVERIFY(!m_tile->isRevealTimerRunning());

        // A fresh reveal, this time pressed on the tile itself. The tap at 2000 restarts the 3000
        // ms, so the control stays until 5000 after the press.
        press(m_tile);
        advance(2000);
        tapMic();
        // Exactly one event: the tap raised it, and none of the presses that merely reveal the
        // control did.
        QCOMPARE(m_micCodes.size(), 1);
        advance(2999);
        QVERIFY(shown(m_tile->micControl()));
        advance(1);
        QVERIFY(!shown(m_tile->micControl()));
    }

    void noReveal_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("showControl");
        QTest::addColumn<bool>("nameTag");
        // Each row breaks just one of the three conditions for a reveal: the control is offered,
        // the name tag is off, the device is a phone. A row that broke two could not show that
        // each matters alone.
        QTest::newRow("no control offered") << AppConstants::DEVICE_TYPE_PHONE << false << false;
        QTest::newRow("name tag shown") << AppConstants::DEVICE_TYPE_PHONE << true << true;
        QTest::newRow("tablet") << AppConstants::DEVICE_TYPE_TABLET << true << false;
    }

    void noReveal()
    {
        QFETCH(QString, device);
        QFETCH(bool, showControl);
        QFETCH(bool, nameTag);
        useDevice(device);
        m_tile->setShowControl(showControl);
        m_tile->setNameTagVisible(nameTag);
        // The rows do not say whether the control is visible to begin with, so the test only
        // requires that the press changes nothing.
        const bool before = shown(m_tile->micControl());
        press(m_tile->display());
        QVERIFY(!m_tile->isRevealTimerRunning());
        QCOMPARE(shown(m_tile->micControl()), before);
    }

    void rotation()
    {
        int changes = 0;
        struct Counter : QObject
        {
            int *n;
            bool eventFilter(QObject *, QEvent *e) override
            {
                // Qt sends this event when a dynamic property is set on an object, so the counter
                // sees each time the tile writes one on its video window. Returning false lets the
                // event go on to the window.
                if (e->type() == QEvent::DynamicPropertyChange)
                    ++*n;
                return false;
            }
        } counter;
        counter.n = &changes;
        m_tile->videoWindow()->installEventFilter(&counter);
        m_tile->setRotationAngle(90);
        m_tile->setRotationAngle(90);
        QCOMPARE(changes, 1);
        QCOMPARE(m_tile->display()->rotation(), 90);
        // Fractions are cut toward zero: 89.6 becomes 89, where rounding would give 90, and -90.7
        // becomes -90, where rounding or flooring would give -91. With the repeated 90 ignored,
        // 90, 89 and -90 make three changes.
        m_tile->setRotationAngle(89.6);
        QCOMPARE(m_tile->rotationAngle(), 89);
        QCOMPARE(m_tile->display()->rotation(), 89);
        m_tile->setRotationAngle(-90.7);
        QCOMPARE(m_tile->rotationAngle(), -90);
        QCOMPARE(changes, 3);
        m_tile->videoWindow()->removeEventFilter(&counter);

        // The picture really turns: red top half of the camera ends on the right.
        StillCamera cam;
        m_tile->setSource(StreamingVideoSource::emptyLive());
        // Stretching makes the square picture fill the display. Fitted into 200 by 150 it would
        // only span x 25 to 175, and both sample points would miss it.
        m_tile->setScaleMode(VideoDisplay::STRETCH);
        m_tile->attachCamera(&cam);
        m_tile->setRotationAngle(90);
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::blue);
        // The temporary painter is destroyed at the end of the statement, so painting has finished
        // before the image is delivered.
        QPainter(&img).fillRect(0, 0, 40, 20, Qt::red);
        cam.deliver(img);
        const QImage shot = m_tile->display()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(180, 40)), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(20, 40)), QColor(Qt::blue));
    }

    // On a tablet the pointer (or a drag) over the display shows the
    // crosshair and raises the prompt; leaving starts its removal, which a
    // quick return cancels.
    void tabletCrosshair()
    {
        useDevice(AppConstants::DEVICE_TYPE_TABLET);
        DropZoneCrosshair *x = m_tile->bullsEyeCrosshair();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_tile->display(), &enter);
        QVERIFY(shown(x) && x->includeInLayout());
        // The enter event went to the display, but the overlay covers the whole tile.
        QCOMPARE(x->geometry(), m_tile->rect());
        QCOMPARE(m_promptCodes, (QList<int>{1}));
        advance(1000);
        QCOMPARE(x->crosshairIcon()->property("scaleX").toDouble(), 1.0);
        QCoreApplication::sendEvent(m_tile->display(), &leave);
        QCOMPARE(m_promptCodes, (QList<int>{1, 2}));
        // Returning 600 ms into the 1000 ms removal has to cancel it. The crosshair is still there
        // 3000 ms later, with its background back at full alpha.
        advance(600);
        QCoreApplication::sendEvent(m_tile->display(), &enter);
        advance(3000);
        QVERIFY(shown(x));
        QCOMPARE(x->backgroundRect()->property("alpha").toDouble(), 1.0);
        QCoreApplication::sendEvent(m_tile->display(), &leave);
        advance(999);
        QVERIFY(shown(x));
        advance(1);
        QVERIFY(!shown(x) && !x->includeInLayout());
        // Once removed, the overlay is back in its start pose, so the next entry animates from
        // there: y is 50 again, as in a newly built one.
        QCOMPARE(x->crosshairIcon()->property("y").toDouble(), 50.0);
        // The prompts follow the pointer and not the fades: the leave whose removal was cancelled
        // still raised its 2, and the return its 1.
        QCOMPARE(m_promptCodes, (QList<int>{1, 2, 1, 2}));
    }

    // Drags count as entering and leaving, and still reach the owner.
    void dragCountsAndReachesOwner()
    {
        useDevice(AppConstants::DEVICE_TYPE_TABLET);
        // The row is a child of the top widget and the tile becomes a child of the row, so cleanup
        // frees both. The tile's geometry is set after the move because it is relative to the new
        // parent.
        auto *row = new DropRow(m_top);
        row->resize(400, 300);
        m_tile->setParent(row);
        m_tile->setGeometry(10, 10, 200, 150);
        row->show();
        // Drag events keep only a pointer to the mime data, so it is declared before them and
        // outlives them.
        QMimeData mime;
        mime.setText("video0");
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_tile->display(), &enter);
        // The event was sent to the display, and the row is the one known to accept, so tile and
        // display must let it through instead of consuming it.
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(QPoint(6, 6), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_tile->display(), &move);
        QDropEvent drop(QPointF(6, 6), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_tile->display(), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(row->seen.join(','), QStringLiteral("enter,move,drop:video0"));
        QDragEnterEvent again(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_tile->display(), &again);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_tile->display(), &leave);
        // The first visit ends with a drop and the second with a drag leave; each raises one 2.
        // Drag moves raise nothing.
        QCOMPARE(m_promptCodes, (QList<int>{1, 2, 1, 2}));
    }

    void noCrosshair_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("crossHairControl");
        QTest::newRow("crosshair off") << AppConstants::DEVICE_TYPE_TABLET << false;
        QTest::newRow("phone") << AppConstants::DEVICE_TYPE_PHONE << true;
    }

    void noCrosshair()
    {
        QFETCH(QString, device);
        QFETCH(bool, crossHairControl);
        useDevice(device);
        m_tile->setCrossHairControl(crossHairControl);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(m_tile->display(), &enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_tile->display(), &leave);
        QVERIFY(!shown(m_tile->bullsEyeCrosshair()));
        // Neither event raises a prompt. A leave is silent when the entry before it showed
        // nothing, so a listener never gets a 2 without a 1.
        QVERIFY(m_promptCodes.isEmpty());
    }

    // The leave follows what the entry did, whatever crossHairControl became in between:
    // steps are "in", "out", "on" and "off" (the control); the prompts raised and whether the
    // crosshair is still there once every fade has ended.
    void crosshairFollowsTheVisit_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("prompts");
        QTest::addColumn<bool>("shownAtEnd");
        QTest::newRow("off while inside") << QStringList{"in", "off", "out"} << QList<int>{1, 2} << false;
        QTest::newRow("off and on while inside")
            << QStringList{"in", "off", "on", "out", "in"} << QList<int>{1, 2, 1} << true;
        QTest::newRow("off, out, on, in")
            << QStringList{"in", "off", "out", "on", "in"} << QList<int>{1, 2, 1} << true;
        // The entry happens while the control is off and does nothing. Switching it on with the
        // pointer inside starts no visit, so the leave has nothing to end and no prompt is raised.
        QTest::newRow("on with the pointer inside")
            << QStringList{"off", "in", "on", "out"} << QList<int>{} << false;
        QTest::newRow("on inside, then a new visit")
            << QStringList{"off", "in", "on", "out", "in"} << QList<int>{1} << true;
        QTest::newRow("a second entry counts once")
            << QStringList{"in", "in", "out"} << QList<int>{1, 2} << false;
    }

    void crosshairFollowsTheVisit()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, prompts);
        QFETCH(bool, shownAtEnd);
        useDevice(AppConstants::DEVICE_TYPE_TABLET);
        for (const QString &step : steps) {
            if (step == "in") {
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                QCoreApplication::sendEvent(m_tile->display(), &enter);
            } else if (step == "out") {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(m_tile->display(), &leave);
            } else {
                // Any step other than "in" and "out" lands here, and anything but "on" switches
                // the control off, so a misspelt step would act as "off".
                m_tile->setCrossHairControl(step == "on");
            }
            // Shorter than the 1000 ms removal on purpose: in "in, off, out, on, in" the last
            // entry comes 200 ms after the leave and must cancel a removal still under way.
            advance(100);
        }
        // Lets a removal begun by the last step finish, so the final check sees a settled state.
        advance(2000);
        QCOMPARE(m_promptCodes, prompts);
        QCOMPARE(shown(m_tile->bullsEyeCrosshair()), shownAtEnd);
    }

    // Every animation of both overlays: part, property, goal, duration, delay, easing.
    void overlayAnimations_data()
    {
        // The text of call steers the test: its beginning picks the overlay, its ending "off" asks
        // for the shown pose first. Parts are looked up by object name, so renaming a part in an
        // overlay breaks its rows here.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("goal");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("easing");
        const int quad = QEasingCurve::OutQuad, bounce = QEasingCurve::OutBounce,
                  expo = QEasingCurve::OutExpo;
        QTest::newRow("x on label") << "crosshair on"
                                    << "BullsEyeLabel"
                                    << "alpha" << 1.0 << 500 << 0 << quad;
        QTest::newRow("x on bg") << "crosshair on"
                                 << "backgroundRect"
                                 << "alpha" << 1.0 << 1000 << 0 << quad;
        QTest::newRow("x on scale") << "crosshair on"
                                    << "crosshairIcon"
                                    << "scaleY" << 1.0 << 500 << 0 << bounce;
        QTest::newRow("x on y") << "crosshair on"
                                << "crosshairIcon"
                                << "y" << 0.0 << 1000 << 0 << quad;
        QTest::newRow("x off label") << "crosshair off"
                                     << "BullsEyeLabel"
                                     << "alpha" << 0.0 << 500 << 0 << quad;
        QTest::newRow("x off bg") << "crosshair off"
                                  << "backgroundRect"
                                  << "alpha" << 0.0 << 1000 << 0 << quad;
        QTest::newRow("x off scale") << "crosshair off"
                                     << "crosshairIcon"
                                     << "scaleX" << 0.0 << 400 << 0 << quad;
        QTest::newRow("b on bg") << "bullseye on"
                                 << "backgroundRect"
                                 << "alpha" << 0.45 << 500 << 0 << quad;
        QTest::newRow("b on scale") << "bullseye on"
                                    << "bullsEye_graphic"
                                    << "scaleX" << 0.7 << 1000 << 0 << bounce;
        QTest::newRow("b on alpha") << "bullseye on"
                                    << "bullsEye_graphic"
                                    << "alpha" << 0.9 << 1000 << 0 << quad;
        QTest::newRow("b on dark") << "bullseye on"
                                   << "darkCircle2"
                                   << "scaleY" << 0.65 << 1000 << 200 << expo;
        // The latest to finish of the listed animations: 500 ms of delay plus 1000 ms of running
        // end at 1500. That is why 2000 ms are enough to reach the shown pose.
        QTest::newRow("b on label") << "bullseye on"
                                    << "BullsEyeLabel"
                                    << "alpha" << 1.0 << 1000 << 500 << quad;
        QTest::newRow("b off bg") << "bullseye off"
                                  << "backgroundRect"
                                  << "alpha" << 0.0 << 500 << 0 << quad;
        QTest::newRow("b off scale") << "bullseye off"
                                     << "bullsEye_graphic"
                                     << "scaleY" << 0.0 << 500 << 0 << quad;
        QTest::newRow("b off alpha") << "bullseye off"
                                     << "bullsEye_graphic"
                                     << "alpha" << 0.0 << 1000 << 0 << quad;
        QTest::newRow("b off label") << "bullseye off"
                                     << "BullsEyeLabel"
                                     << "alpha" << 0.0 << 100 << 0 << quad;
        QTest::newRow("b off dark") << "bullseye off"
                                    << "darkCircle2"
                                    << "scaleX" << 0.0 << 300 << 0 << quad;
    }

    void overlayAnimations()
    {
        QFETCH(QString, call);
        QFETCH(QString, part);
        QFETCH(QString, property);
        QFETCH(double, goal);
        QFETCH(int, duration);
        QFETCH(int, delay);
        QFETCH(int, easing);
        DropZoneCrosshair x;
        DropZoneBullsEye b;
        if (call.endsWith("off")) { // from the shown pose
            // Without this the off animations would start at their goals, alpha 0 to 0 for
            // example, and the check of the midway value could not tell a running animation from a
            // finished one.
            x.animateOn();
            b.animateOn();
            advance(2000);
        }
        if (call == "crosshair on")
            x.animateOn();
        else if (call == "crosshair off")
            x.animateOff();
        else if (call == "bullseye on")
            b.animateOn();
        else
            b.animateOff();
        QWidget *overlay = call.startsWith("crosshair") ? static_cast<QWidget *>(&x) : &b;
        QObject *target = overlay->findChild<QObject *>(part);
        QVERIFY(target);
        // Looked up, and its settings read, before the clock moves; the pointer is not used after
        // that, when the animation may have ended.
        UiAnimation *a = UiAnimation::running(target, property.toLatin1());
        QVERIFY(a);
        QCOMPARE(a->goal(), goal);
        QCOMPARE(a->duration(), duration);
        QCOMPARE(a->delay(), delay);
        QCOMPARE(int(a->easing().type()), easing);
        // A quarter of the run, after any delay: 500 + 250 = 750 ms for the bull's-eye label.
        // OutBounce first touches its goal at 1/2.75, about 36 percent, so a sample at the half
        // could not rely on being short of the goal.
        advance(delay + duration / 4);
        const double mid = target->property(property.toLatin1()).toDouble();
        QVERIFY(mid != goal || duration == 0);
        // The remaining three quarters plus 1 ms, so a 500 ms run is read at 501, just past its
        // end.
        advance(duration * 3 / 4 + 1);
        // An off row whose overlay is hidden by now is not compared, because hiding restores the
        // start pose, which need not agree with the animation's goal.
        if (!call.endsWith("off") || !overlay->isHidden())
            QCOMPARE(target->property(property.toLatin1()).toDouble(), goal);
    }

    void overlayStartPose()
    {
        // The clock is not moved here, so construction alone must set these values. They are also
        // what an overlay returns to when it is removed.
        DropZoneCrosshair x;
        QCOMPARE(x.BullsEyeLabel()->property("alpha").toDouble(), 0.0);
        QCOMPARE(x.backgroundRect()->property("alpha").toDouble(), 0.0);
        QCOMPARE(x.crosshairIcon()->property("scaleX").toDouble(), 0.0);
        QCOMPARE(x.crosshairIcon()->property("y").toDouble(), 50.0);
        QCOMPARE(x.crosshairIcon()->parent(), x.crossHairPopup());
        DropZoneBullsEye b;
        for (QObject *o : {b.backgroundRect(), b.bullsEye_graphic(), b.BullsEyeLabel()})
            QCOMPARE(o->property("alpha").toDouble(), 0.0);
        QCOMPARE(b.darkCircle2()->property("scaleY").toDouble(), 0.0);
        QCOMPARE(b.backgroundAlpha(), 0.0);
    }

    // The bull's-eye goes at 0.5 s, before its graphic has faded: the start
    // pose sets the graphic's alpha to 0 and stops its fade. Showing it again
    // while it animates off cancels the removal.
    void bullsEyeRemovalAndTakeOver()
    {
        m_tile->showHideBullEye(true);
        DropZoneBullsEye *b = m_tile->bullsEyeComponent();
        QVERIFY(shown(b) && b->includeInLayout());
        advance(1500);
        QCOMPARE(b->bullsEye_graphic()->property("alpha").toDouble(), 0.9);
        m_tile->showHideBullEye(false);
        // Still inside the 500 ms removal, so the second showing has to cancel it; otherwise the
        // bull's-eye would vanish 200 ms later.
        advance(300);
        m_tile->showHideBullEye(true);
        advance(2000);
        QVERIFY(shown(b));
        QCOMPARE(b->backgroundRect()->property("alpha").toDouble(), 0.45);
        m_tile->showHideBullEye(false);
        advance(499);
        QVERIFY(shown(b));
        // The graphic fades from 0.9 over 1000 ms with OutQuad, so at 499 ms about 0.9 * 0.501 *
        // 0.501 = 0.23 is left. The exact 0 one millisecond later can thus come only from the
        // start pose.
        QVERIFY(b->bullsEye_graphic()->property("alpha").toDouble() > 0.1);
        advance(1);
        QVERIFY(!shown(b) && !b->includeInLayout());
        QCOMPARE(b->bullsEye_graphic()->property("alpha").toDouble(), 0.0);
        QVERIFY(!UiAnimation::running(b->bullsEye_graphic(), "alpha"));
        // Runs past the point where the fade would have ended, to show that the stopped animation
        // no longer writes to the property.
        advance(1000);
        QCOMPARE(b->bullsEye_graphic()->property("alpha").toDouble(), 0.0);
    }

    // The pointer over a drop target shows both overlays; their texts share the bottom edge, so the
    // drop prompt's is the one written while it shows.
    void bothOverlaysWriteOneText()
    {
        useDevice(AppConstants::DEVICE_TYPE_TABLET);
        DropZoneCrosshair *x = m_tile->bullsEyeCrosshair();
        DropZoneBullsEye *b = m_tile->bullsEyeComponent();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(m_tile->display(), &enter);
        QVERIFY(x->labelShown());
        m_tile->showHideBullEye(true);
        advance(1500);
        QVERIFY(shown(x) && shown(b));
        QVERIFY(!x->labelShown() && b->labelShown());
        m_tile->showHideBullEye(false);
        // The bull's-eye is gone after its 500 ms and the crosshair gets its text back. The
        // crosshair itself stays because the pointer has not left the display.
        advance(500);
        QVERIFY(!shown(b) && shown(x));
        QVERIFY(x->labelShown());
    }

    void eventsAndTheirCopies()
    {
        MicrophoneChangeEvent d(MicrophoneChangeEvent::MICROPHONE_CHANGED, nullptr);
        QCOMPARE(d.type(), QStringLiteral("microphone changed"));
        QCOMPARE(d.code(), 1);
        QCOMPARE(d.clientId(), QStringLiteral("not valid client id"));
        QVERIFY(d.bubbles() && !d.cancelable());
        Microphone::configureSynthetic(QString());
        Microphone *mic = Microphone::getMicrophone();
        // Each argument after the microphone differs from its default (code 3 against 1, bubbles
        // false, cancelable true), so a clone that dropped one would fall back to the default and
        // be noticed.
        MicrophoneChangeEvent e("other", mic, MicrophoneChangeEvent::MICROPHONE_ENABLE, "c7", false, true);
        // The caller owns what clone returns. The cast succeeds only if the copy has the full
        // derived type and was not cut down to UiEvent.
        std::unique_ptr<UiEvent> copy(e.clone());
        auto *m = dynamic_cast<MicrophoneChangeEvent *>(copy.get());
        QVERIFY(m);
        QCOMPARE(m->type(), QStringLiteral("other"));
        QCOMPARE(m->mic(), mic);
        QCOMPARE(m->code(), 3);
        QCOMPARE(m->clientId(), QStringLiteral("c7"));
        QVERIFY(!m->bubbles() && m->cancelable());

        TargetDisplayPromptEvent t(TargetDisplayPromptEvent::TARGET_DISPLAY_PROMPT,
                                   TargetDisplayPromptEvent::TARGET_DISPLAY_PROMPT_HIDE);
        QCOMPARE(t.type(), QStringLiteral("target display prompt"));
        QVERIFY(t.bubbles() && !t.cancelable());
        // The original is a temporary that dies at the end of this statement, so the copy must
        // hold its own type string and values.
        std::unique_ptr<UiEvent> tc(TargetDisplayPromptEvent("x", 1, false, true).clone());
        auto *tt = dynamic_cast<TargetDisplayPromptEvent *>(tc.get());
        QVERIFY(tt && tt->code() == 1 && tt->type() == "x" && !tt->bubbles() && tt->cancelable());
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestVideoWindow)
#include "tst_video_window.moc"
