/*
 * Runs the sharing widgets as a host or viewer would meet them and checks what is shown, sent and
 * played. For the sharing panels a Participant supplies the role, the device and the context, and
 * makes the video players fakes that write into the same log as the meeting calls. One log
 * comparison thus fixes the order of calls, player actions and asset events. Pages and asset lists
 * come from a local HTTP server, so those results are awaited. The player factory and event
 * listeners are shared by the whole process, so they have to be reset between tests.
 */
#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/DocumentListPopup.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/SectionList.h"
#include "broadcaster/component/SelectComponent.h"
#include "broadcaster/component/SlideShowPanel.h"
#include "broadcaster/component/VideoPlayPanel.h"
#include "broadcaster/component/asset/AssetVideoPlayer.h"
#include "broadcaster/component/asset/ScrubBar.h"
#include "broadcaster/component/asset/VolumeBar.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/model/ValueObjectList.h"
#include "broadcaster/skin/asset/AssetVolumeBarSkin.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/media/MediaEventLog.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/KeyboardUiEvent.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/UiTimer.h"
#include "support/TestHttpServer.h"

#include <QBuffer>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// A participant whose calls and whose players' actions go into one log.
struct Participant
{
    // The context points at this member, and the caller and the player factory capture the
    // Participant itself. It must therefore stay where it is and must not be copied.
    BroadcasterConfig config;
    // Also written by the fake players, which hold its address. It has to outlive every panel that
    // owns one, so tests declare the Participant before the panels.
    MediaEventLog log;
    MeetingContext context;
    Participant(int role, const QString &device)
    {
        config.setUserType(role);
        config.setDeviceType(device);
        context.config = &config;
        context.caller = [this](const QString &name, const QVariantList &args,
                                MeetingContext::ResultHandler) {
            QStringList a;
            for (const QVariant &v : args)
                a << v.toString();
            log.append("call." + name + "(" + a.join(',') + ")");
        };
        // The factory is static, so the Participant created last decides where the players log.
        // Only one should exist at a time, and it must exist before a panel creates its player.
        AssetVideoPlayer::setPlayerFactory(
            [this](QObject *parent) { return new FakeMediaPlayer(&log, parent); });
    }
    // Takes the factory away again, because its lambda would otherwise point at a destroyed object
    // when the next player is made.
    ~Participant() { AssetVideoPlayer::setPlayerFactory({}); }
    // Returns the entries and clears the log, so each comparison covers just what happened since
    // the previous take(). Tests also call it without using the result, to throw away the entries
    // of a setup step.
    QStringList take()
    {
        QStringList out = log.entries();
        log.clear();
        return out;
    }
};

// The cast is unchecked. It holds only for a player made while a Participant's factory was
// installed.
FakeMediaPlayer *fake(AssetVideoPlayer *p)
{
    return static_cast<FakeMediaPlayer *>(p->mediaPlayer());
}

// Encodes a page of one colour in memory, so a test can tell which page is shown by reading a
// single pixel.
QByteArray png(const QSize &size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the event's code as "asset N", which puts it in line with calls and player actions. The
// log is captured by reference and must outlive the target.
void listenForAsset(QObject *target, MediaEventLog &log)
{
    EventDispatcher::addEventListener(target, AssetEvent::ASSET_EVENT, [&log](UiEvent &e) {
        log.append("asset " + QString::number(static_cast<AssetEvent &>(e).code()));
    });
}

} // namespace

class TstDocumentComponents : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function. It resets the dispatcher's shared state, and a
    // fade time of 0 keeps pop-up animations from slowing the tests.
    void init()
    {
        EventDispatcher::resetForTest();
        PopUpContainer::setFadeDurationForTest(0);
    }

    void hostVideoCallsGoOutBeforeThePlayerActs()
    {
        Participant host(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        VideoPlayPanel panel(host.context);
        panel.resize(800, 600);
        listenForAsset(&panel, host.log);
        const QString url = "rtmp://127.0.0.1/cfx/st/mp4:demo/clip.mp4";
        panel.initHostView(url);
        AssetVideoPlayer *player = panel.player();
        // The host's skin follows the device, here a tablet. The viewer test below gets a
        // different skin although the role is the main thing changed.
        QCOMPARE(player->skinName(), AssetVideoPlayer::TABLET_SKIN);
        QVERIFY(player->autoDisplayFirstFrame()); // a streaming address shows its first frame
        QVERIFY(player->closeButton()->isVisibleTo(player));
        host.take();
        player->play();
        player->pause();
        player->play();
        player->scrubBar()->seekRequested(3); // a scrub sends nothing
        player->stop();
        player->play();
        // Each call stands before the player action it announces. The seek to 3 has no call beside
        // it, and play() after stop() sends the whole document again instead of a play status.
        QCOMPARE(host.take(),
                 QStringList({"call.setSharedDocument(" + url + ",video,1)", "player.play",
                              "call.changeSharedDocumentPlayStatus(true)", "player.pause",
                              "call.changeSharedDocumentPlayStatus(false)", "player.play", "player.seek 3",
                              "call.changeSharedDocumentPlayStatus(true)", "player.stop",
                              "call.setSharedDocument(" + url + ",video,1)", "player.play"}));
        // Hides the controls first, so the check for 1.0 below proves that the end of playback
        // brings them back. Otherwise a host could be left without a visible play button.
        player->setControlsAlpha(0);
        fake(player)->finishForTest();
        // The end of the clip is announced as paused. The share stays open, unlike after the close
        // button or an error.
        QCOMPARE(host.take(), QStringList({"call.changeSharedDocumentPlayStatus(true)"}));
        QCOMPARE(player->controlsAlpha(), 1.0);
        player->play();
        host.take();
        player->closeButton()->click();
        // Closing stops the player first, then ends the share for the others, then tells the
        // surrounding screen through the asset event.
        QCOMPARE(host.take(), QStringList({"player.stop", "call.removeSharedDocument()", "asset 4"}));
        QVERIFY(!panel.model().isStarted());

        // A web file shows no first frame before play; an audio file is shared as "video".
        panel.initHostView("http://127.0.0.1/library/demo/song.mp3");
        QVERIFY(!player->autoDisplayFirstFrame());
        host.take();
        player->play();
        QCOMPARE(host.take().first(),
                 "call.setSharedDocument(http://127.0.0.1/library/demo/song.mp3,video,1)");
    }

    void viewerFollowsRecords()
    {
        Participant viewer(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_PHONE);
        VideoPlayPanel panel(viewer.context);
        panel.resize(480, 600);
        const QString url = "rtmp://127.0.0.1/cfx/st/mp4:demo/clip.mp4";
        // The arguments are address, paused flag and position. The seek goes 2 seconds past the
        // record's 40.
        panel.displayDoc(url, false, 40);
        AssetVideoPlayer *player = panel.player();
        QCOMPARE(player->skinName(), AssetVideoPlayer::VIEWER_SKIN);
        QVERIFY(!player->closeButton()); // the viewers' skin has none
        // Loads, auto-plays, then seeks to 42 on the first "playing"; its own controls send nothing.
        QCOMPARE(viewer.take(), QStringList({"player.source " + url, "player.seek 42", "player.play"}));
        // The panel is 600 high, and 600 * 0.75 = 450.
        QCOMPARE(player->height(), 450); // 75 % of the phone's panel
        panel.displayDoc(url, true, 50);
        QCOMPARE(viewer.take(), QStringList({"player.pause"}));
        panel.displayDoc(url, true, 50); // nothing plays: nothing loads
        QVERIFY(viewer.take().isEmpty());
        panel.displayDoc(url, false, std::numeric_limits<double>::quiet_NaN());
        // Without a usable position the load is the only entry: the log shows neither the seek nor
        // the play that follows it in the other cases.
        QCOMPARE(viewer.take(), QStringList({"player.source " + url})); // no seek
        panel.displayDoc(url, false, 0);
        QCOMPARE(viewer.take(), QStringList({"player.source " + url, "player.seek 2", "player.play"}));
        // The loads are those for 40, NaN and 0. The two paused records added none.
        QCOMPARE(fake(player)->loads(), 3);
    }

    // An error during a started share has to end it for the viewers at once, while the host's
    // screen stays until the message is closed.
    void hostErrorEndsTheShareAndTheNextShareGetsANewPlayer()
    {
        Participant host(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        QWidget stage;
        stage.resize(1024, 768);
        auto *panel = new VideoPlayPanel(host.context, &stage);
        panel->resize(1024, 768);
        stage.show();
        listenForAsset(panel, host.log);
        panel->initHostView("rtmp://s/cfx/st/mp4:a.mp4");
        AssetVideoPlayer *first = panel->player();
        first->play();
        host.take();
        fake(first)->setStateForTest(MediaPlayerState::PLAYBACK_ERROR);
        QCOMPARE(first->errorText(), "Unable to load video");
        // Sent straight away, before the host reacts to the message. The asset event is not in
        // this list, since the screen should not leave while the message is open.
        QCOMPARE(host.take(), QStringList({"call.removeSharedDocument()"}));
        QVERIFY(panel->errorPopUp());
        QCOMPARE(panel->errorPopUp()->message(), "Cannot play the selected video!");
        panel->errorPopUp()->close();
        // The event comes after the pop-up has closed, which may take a turn of the event loop, so
        // it is awaited. The comparison after it proves that it came once and that the removal was
        // not sent again.
        QTRY_VERIFY(host.log.entries().contains("asset 4"));
        QCOMPARE(host.take(), QStringList({"asset 4"}));
        panel->initHostView("rtmp://s/cfx/st/mp4:b.mp4");
        // A player that failed is not used again. Only the old pointer's address is compared; it
        // must not be read through any more.
        QVERIFY(panel->player() != first);
        // The player is held to 640x480 although the panel measures 1024x768.
        QCOMPARE(panel->player()->maximumSize(), QSize(640, 480));
        QCOMPARE(panel->player()->scaleMode(), "letterbox");
        host.take();
        panel->player()->play();
        // The new share must begin with the whole document. A started state left over from the
        // failed share would have sent a play status instead.
        QCOMPARE(host.take().first(), "call.setSharedDocument(rtmp://s/cfx/st/mp4:b.mp4,video,1)");
    }

    void phoneControlsFade()
    {
        Participant host(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_PHONE);
        VideoPlayPanel panel(host.context);
        panel.initHostView("rtmp://s/cfx/st/mp4:a.mp4");
        AssetVideoPlayer *player = panel.player();
        QCOMPARE(player->skinName(), AssetVideoPlayer::PHONE_SKIN);
        // The phone skin leaves these parts out, so their getters return null. Code that serves
        // several skins has to test for that before use.
        QVERIFY(!player->volumeBar());
        QVERIFY(!player->fullScreenButton());
        QVERIFY(player->fadeTimer());
        // The timer rests until playback starts, so a host who has not pressed play yet keeps the
        // controls in view. After that it runs for 3000 ms.
        QVERIFY(!player->fadeTimer()->isActive());
        player->play();
        QVERIFY(player->fadeTimer()->isActive());
        QCOMPARE(player->fadeTimer()->interval(), 3000);
    }

    // The tablet shows its window scaled through a graphics view: the host's controls are drawn
    // there too, and still fade on a phone.
    void playerControlsShowInAScaledWindow()
    {
        Participant host(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        // Has no parent, because a graphics scene accepts only a top-level widget for embedding.
        QWidget window;
        window.resize(800, 600);
        // On black, any bright pixel found in the area of the controls must come from the
        // controls.
        window.setStyleSheet("background: black;");
        auto *panel = new VideoPlayPanel(host.context, &window);
        panel->setGeometry(window.rect());
        panel->initHostView("rtmp://s/cfx/st/mp4:a.mp4");
        QGraphicsScene scene;
        QGraphicsProxyWidget *proxy = scene.addWidget(&window);
        QGraphicsView view(&scene);
        // Half scale turns the 800x600 window into 400x300, exactly the size given to the view.
        // Without frame and scroll bars nothing shifts the picture, so window coordinates times
        // 0.5 are pixels in the grab.
        view.setTransform(QTransform::fromScale(0.5, 0.5));
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget *controls = panel->player()->playerControls();
        QVERIFY(controls && controls->isVisible());
        // Maps the controls to window coordinates, scales that rectangle to the grabbed picture
        // and counts the pixels with a grey value above 160. The area must lie inside the picture,
        // as pixels are read without a bounds check.
        const auto brightIn = [&](const QImage &shot, double scale) {
            const QRect r(controls->mapTo(&window, QPoint(0, 0)) * scale, controls->size() * scale);
            int bright = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    bright += qGray(shot.pixel(x, y)) > 160;
            return bright;
        };
        QVERIFY2(brightIn(view.grab().toImage(), 0.5) > 20, "no controls drawn through the scaled view");
        panel->player()->setControlsAlpha(0.5);
        // The effect exists only while the alpha is below 1. At full alpha it is removed, so the
        // controls are painted directly.
        QVERIFY(controls->graphicsEffect());
        panel->player()->setControlsAlpha(1);
        QVERIFY(!controls->graphicsEffect());
        // Gives the window back before the scene is destroyed. The proxy owns its widget and would
        // delete this one, which lives on the stack.
        proxy->setWidget(nullptr);
    }

    void volumeBarsFadeByQuarter()
    {
        // Each of the four bars stands for a quarter of the volume and fades with its share of it.
        // At 0.6, bar 2 begins at 0.5 and is filled by 0.1 / 0.25 = 0.4; at 0.8, bar 3 gets 0.05 /
        // 0.25 = 0.2. At exactly 0.25, bar 0 is full and bar 1 is still empty.
        QCOMPARE(VolumeBar::barAlpha(0, 0.25), 1.0);
        QCOMPARE(VolumeBar::barAlpha(1, 0.25), 0.0);
        QCOMPARE(VolumeBar::barAlpha(2, 0.6), 0.4);
        QCOMPARE(VolumeBar::barAlpha(3, 0.8), 0.2);
        VolumeBar bar;
        bar.setMuted(true);
        // Muting affects the volume that is shown, so the bars go dark.
        QCOMPARE(bar.shownVolume(), 0.0);
    }

    // Without a pointer to rest on it, a tap opens the drop-down: a device with only a touch
    // screen can set the volume, and its first tap does not mute. A tap outside closes it.
    void volumeDropDownOpensOnATouchTap()
    {
        QWidget window;
        window.resize(300, 300);
        auto *outside = new QWidget(&window);
        outside->setGeometry(0, 0, 100, 100);
        auto *bar = new VolumeBar(&window);
        bar->setGeometry(100, 200, 44, 32);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *skin = qobject_cast<AssetVolumeBarSkin *>(bar->skin());
        // The test owns the device it creates, so the unique_ptr frees it at the end.
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        QPointingDevice *touch = device.get();
        // Touches are sent to the window and not to the widget, so the point is mapped first and
        // Qt finds the target as it would for a real finger. Press and release are separate
        // statements, as each sequence is sent when its temporary object is destroyed.
        const auto tap = [&](QWidget *w, QPoint at) {
            const QPoint p = w->mapTo(&window, at);
            QTest::touchEvent(&window, touch).press(0, p, &window);
            QTest::touchEvent(&window, touch).release(0, p, &window);
            QCoreApplication::processEvents();
        };

        tap(bar, bar->rect().center());
        QVERIFY(bar->isOpen());
        QVERIFY(!bar->muted());
        QVERIFY(skin->dropDown());
        // A tap low in the slider sets a low volume, and the drop-down stays for the next.
        tap(skin->dropDown(), QPoint(skin->dropDown()->width() / 2, skin->dropDown()->height() * 3 / 4));
        // The slider grows upwards: a point three quarters of the way down has to give a volume
        // below one half, but not zero.
        QVERIFY2(bar->volume() > 0 && bar->volume() < 0.5, qPrintable(QString::number(bar->volume())));
        QVERIFY(bar->isOpen());
        // On the open bar, a tap on the button mutes and unmutes.
        tap(bar, bar->rect().center());
        QVERIFY(bar->muted() && bar->isOpen());
        tap(bar, bar->rect().center());
        QVERIFY(!bar->muted());
        tap(outside, outside->rect().center());
        QVERIFY(!bar->isOpen());
        // Checks the skin as well as the bar, so that no drop-down is left on screen while the bar
        // believes it is closed.
        QVERIFY(!skin->popup());

        // A pointer still opens it by resting on the bar, and its click then mutes.
        QTest::mouseMove(&window, bar->geometry().center());
        QTRY_VERIFY(bar->isOpen());
        QTest::mouseClick(bar->muteButton(), Qt::LeftButton);
        QVERIFY(bar->muted());
        // The bar remembers how it was opened. Resting the pointer must not count as a tap, since
        // the two ways treat the next click differently.
        QVERIFY(!bar->isOpenedByTap());
    }

    void sharePanelStatesAndResume()
    {
        Participant viewer(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_TABLET);
        // A clock in milliseconds that the test moves by hand, so that times away such as 12.9 s
        // are exact and need no waiting.
        qint64 now = 100000;
        DocumentSharePanel doc;
        doc.setContext(viewer.context);
        doc.setClockForTest([&now] { return now; });
        doc.resize(800, 600);
        doc.displayDoc({{"docType", "VIDEO"}, {"url", "u"}, {"startTime", 40}});
        QCOMPARE(doc.currentState(), "video");
        QCOMPARE(viewer.take(), QStringList({"player.source u", "player.seek 42", "player.play"}));
        // Suspended at 75.8 s for 12.9 s: the panel is given 87, the player seeks to 89.
        fake(doc.videoAudioDisp()->player())->setTimeForTest(75.8);
        doc.stopDocShare(true);
        now += 3000;
        doc.stopDocShare(true); // a second suspension keeps the first
        now += 9900;
        // The play head is kept in whole seconds, so 75.8 gives 75. The time away is added only
        // when the share resumes.
        QCOMPARE(doc.rememberedPlayHead(), 75);
        viewer.take();
        doc.displayDoc({{"docType", "video"}, {"url", "u"}, {"startTime", 10}});
        // The remembered position wins over the record's 10: 75 + 12 whole seconds away = 87, and
        // the viewer's 2 seconds make 89. Had the second suspension restarted the clock, only 9
        // seconds would count and the seek would be 86.
        QCOMPARE(viewer.take(), QStringList({"player.source u", "player.seek 89", "player.play"}));
        // The remembered time is used up by one resume, so a later record starts from its own
        // position again.
        QVERIFY(!doc.isPauseTimeSet());
        // At 0.9 s nothing is remembered: the record's start counts, plus the time away.
        fake(doc.videoAudioDisp()->player())->setTimeForTest(0.9);
        doc.stopDocShare(true);
        now += 2900;
        viewer.take();
        doc.displayDoc({{"docType", "audio"}, {"url", "u"}, {"startTime", 30}});
        QCOMPARE(doc.currentState(), "audio");
        // Here the record counts: 30 + 2 whole seconds out of 2.9 away = 32, and the usual 2 make
        // 34.
        QCOMPARE(viewer.take(), QStringList({"player.source u", "player.seek 34", "player.play"}));
        // An image record on a viewer shows the page; stopDocShare there remembers nothing.
        doc.displayDoc({{"docType", "image"}, {"url", "http://127.0.0.1:1/p.png"}, {"zoomFactor", 1}});
        QCOMPARE(doc.currentState(), "image");
        // Compares only the address asked for, so the page itself need not arrive.
        QCOMPARE(doc.imgDisp()->requestedUrl(), "http://127.0.0.1:1/p.png");
        doc.stopDocShare(true);
        QVERIFY(!doc.isPauseTimeSet());
        doc.displayDoc({{"docType", "slides"}, {"url", "x"}}); // no such view: nothing changes
        QCOMPARE(doc.currentState(), "image");
    }

    void hostResumesOnlyAPlayingVideo()
    {
        Participant host(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_PHONE);
        qint64 now = 100000;
        DocumentSharePanel doc;
        doc.setContext(host.context);
        doc.setClockForTest([&now] { return now; });
        // The MIME type chooses the view: video/mp4 leads to the video panel, and application/pdf
        // further down to the image panel.
        doc.initHostView({"rtmp://s/cfx/st/mp4:a.mp4"}, "video/mp4");
        QCOMPARE(doc.currentState(), "video");
        AssetVideoPlayer *player = doc.videoAudioDisp()->player();
        player->play();
        fake(player)->setTimeForTest(20.5);
        host.take();
        doc.stopDocShare(true);
        now += 4200;
        doc.continuePlay();
        // The host resumes at 20 + 4 = 24, without the 2 seconds a viewer adds. No call stands in
        // the list, so suspending and resuming on the host's device is not announced to the
        // meeting.
        QCOMPARE(host.take(), QStringList({"player.stop", "player.seek 24", "player.play"}));
        // A host who had paused stays paused, as his viewers do.
        player->pause();
        host.take();
        doc.stopDocShare(true);
        now += 5000;
        doc.continuePlay();
        // The stop belongs to the suspension. Neither a seek nor a play follows, because the
        // paused state from before is respected.
        QCOMPARE(host.take(), QStringList({"player.stop"}));
        // The image host shows nothing new for an image record.
        doc.initHostView({"p1"}, "application/pdf");
        QCOMPARE(doc.currentState(), "image");
        doc.displayDoc({{"docType", "image"}, {"url", "other"}});
        // The host already leads the slide show, so the record's address "other" must not replace
        // his own page "p1".
        QCOMPARE(doc.imgDisp()->requestedUrl(), "p1");
        QCOMPARE(DocumentSharePanel::playTypeOf("application/mspowerpoint"), "image");
    }

    void selectOpensPicksAndClosesOnBack()
    {
        QWidget stage;
        stage.resize(800, 600);
        auto *select = new SelectComponent(&stage);
        stage.show();
        // This list is shared through a static function, so tests read it but must not change it.
        ValueObjectList *zooms = SlideShowModel::zoomData();
        QSignalSpy change(select, &SelectComponent::change);
        select->setDataProvider(zooms);
        QCOMPARE(select->selectedItem(), zooms->at(2));
        select->toggleButton()->click();
        QVERIFY(select->isOpen());
        QVERIFY(select->toggleButton()->isSelected());
        QCOMPARE(select->popUpList()->selectListDisplay()->count(), 6);
        // Back closes the list, consumed before the screen's own handling.
        bool screenHeard = false;
        // The listener captures a local variable by reference, so no key event may reach it once
        // this test has returned.
        EventDispatcher::addEventListener(EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN,
                                          [&screenHeard](UiEvent &) { screenHeard = true; });
        KeyboardUiEvent back(KeyboardUiEvent::KEY_DOWN, Qt::Key_Back);
        // A false result means a listener consumed the key. That keeps one press of Back from
        // closing both the list and the screen behind it.
        QVERIFY(!EventDispatcher::dispatchEvent(EventDispatcher::stage(), back));
        QVERIFY(!screenHeard);
        QVERIFY(!select->isOpen());
        QVERIFY(!select->toggleButton()->isSelected());
        QCOMPARE(change.size(), 0);
        // A pick of the shown value sends nothing; another value sends "change".
        select->toggleButton()->click();
        // Selecting a row counts as the user's pick, and the list closes even when the value is
        // the one already shown.
        select->popUpList()->selectListDisplay()->setCurrentRow(2);
        QVERIFY(!select->isOpen());
        QCOMPARE(change.size(), 0);
        select->toggleButton()->click();
        select->popUpList()->selectListDisplay()->setCurrentRow(4);
        // Still counted from the start of the test, so this is the first and only change: neither
        // the default selection, nor Back, nor the repeated pick sent one.
        QCOMPARE(change.size(), 1);
        QCOMPARE(select->selectedItem()->label(), "200%");
        QCOMPARE(SelectComponent::popUpFractions(), QSizeF(0.6, 0.6)); // a phone of scale 1
    }

    void slideShowFetchesPagesAndDropsStaleOnes()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.answer("/p1.png", {200, png({400, 300}, Qt::red)});
        // The last value makes the server keep this answer until release() is called, which lets
        // the test decide that page 2 arrives after page 3.
        server.answer("/p2.png", {200, png({400, 300}, Qt::green), true});
        server.answer("/p3.png", {200, png({400, 300}, Qt::blue)});
        const QString base = server.baseUrl();
        Participant host(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        QWidget stage;
        stage.resize(1024, 700);
        auto *show = new SlideShowPanel(host.context, &stage);
        show->resize(1024, 700);
        stage.show();
        listenForAsset(show, host.log);
        show->initHostView({base + "/p1.png", base + "/p2.png", base + "/p3.png"});
        QCOMPARE(show->currentState(), "host");
        QCOMPARE(show->pageNum()->text(), "1 of 3");
        // On the first page the two backward buttons are off. A host cannot press them, so no
        // needless call goes out.
        QVERIFY(!show->firstBtn()->isEnabled() && !show->previousBtn()->isEnabled());
        QVERIFY(show->nextBtn()->isEnabled() && show->lastBtn()->isEnabled());
        QTRY_VERIFY(!show->shownImage().isNull());
        QCOMPARE(show->shownImage().pixelColor(1, 1), QColor(Qt::red));
        // Read once the page has been laid out at 100%. The real size depends on the layout, so
        // later checks compare with this box instead of fixed numbers.
        const QSizeF box = show->model().pageBox();
        QVERIFY(box.width() > 0);
        // Page 2's answer is held; page 3 is asked for meanwhile; page 2's late answer is dropped.
        show->nextBtn()->click();
        // Waits until page 2 has really been asked for. Moving on earlier might skip that request,
        // and no stale answer would exist to be dropped.
        QTRY_COMPARE(server.requests().size(), 2);
        show->nextBtn()->click();
        QTRY_COMPARE(show->shownImage().pixelColor(1, 1), QColor(Qt::blue));
        server.release("/p2.png");
        // That nothing happens cannot be awaited with a condition, so the late answer gets 100 ms
        // to arrive and do its harm. The page must still be blue afterwards.
        QTest::qWait(100);
        QCOMPARE(show->shownImage().pixelColor(1, 1), QColor(Qt::blue));
        QVERIFY(!show->nextBtn()->isEnabled() && show->firstBtn()->isEnabled());
        host.take();
        // Picks through the list's own model, the same path a tap on a row takes. Index 4 is 200%,
        // hence the box doubled in both directions.
        show->zoomList()->model().pick(SlideShowModel::zoomData()->at(4));
        QCOMPARE(show->model().pageBox(), box * 2);
        QCOMPARE(show->slide()->size(), (box * 2).toSize());
        QCOMPARE(host.take(), QStringList({"call.changeSharedDocumentZoom(2)"}));
        show->closeBtn()->click();
        QCOMPARE(host.take(), QStringList({"call.removeSharedDocument()", "asset 4"}));
        // Closing puts the zoom list back to 100% together with the box, without a zoom call; the
        // removal is the only call in the log.
        QCOMPARE(show->zoomList()->selectedItem()->label(), "100%");
        QCOMPARE(show->model().pageBox(), box);
    }

    void documentListSectionsAndCloses()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        // Three assets come in and four rows come out: "Odd" has an unlisted type and is dropped,
        // while Document and Audio each gain a header. Deck moves before Song because documents
        // come first.
        server.answer(
            "/api/assets/T",
            {200,
             "[{\"label\":\"Song\",\"type\":\"audio/mpeg\",\"url\":\"http://w/s.mp3\"},"
             "{\"label\":\"Deck\",\"type\":\"application/pdf\",\"url\":\"http://w/d.pdf\",\"numPages\":1,"
             "\"pages\":[{\"num\":1,\"url\":\"http://w/p1.png\",\"type\":\"image/png\"}]},"
             "{\"label\":\"Odd\",\"type\":\"text/plain\"}]"});
        server.answer("/api/assets/bad", {500, "<html>down</html>"});
        // The same answer is used for both devices, as they differ in how a choice is confirmed
        // and not in what is listed.
        for (const QString device : {AppConstants::DEVICE_TYPE_TABLET, AppConstants::DEVICE_TYPE_PHONE}) {
            Participant host(AppConstants::ROLE_TYPE_HOST, device);
            // Has to be set before the pop-up opens, since the list is fetched from this address
            // without any further request by the test.
            host.config.assetUrl = server.baseUrl() + "/api/assets/T";
            QWidget stage;
            stage.resize(1024, 700);
            stage.show();
            // Created without a parent and deleted by hand at the end of each pass, while the
            // stage and the participant it was opened with still exist.
            auto *popUp = new DocumentListPopup;
            popUp->setContext(host.context);
            QSignalSpy closed(popUp, &PopUpContainer::closed);
            popUp->resize(600, 600);
            popUp->open(&stage);
            QTRY_VERIFY(popUp->isLoaded());
            QCOMPARE(popUp->currentState(), device);
            QCOMPARE(server.requests().last().headers.value("content-type"), "application/json");
            SectionList *list = popUp->docList();
            QCOMPARE(list->assets().size(), 4); // [Document] Deck [Audio] Song
            QVERIFY(list->isHeaderAt(0) && list->isHeaderAt(2));
            list->pressRow(0); // a header refuses
            QCOMPARE(list->selectedIndex(), -1);
            list->pressRow(1);
            // A tablet needs the commit button after a row is selected. A phone hides that button,
            // and the tap itself confirms the selected row.
            if (device == AppConstants::DEVICE_TYPE_TABLET) {
                popUp->commitButton()->click();
            } else {
                QVERIFY(!popUp->commitButton()->isVisibleTo(popUp));
                emit list->tapped();
            }
            QTRY_COMPARE(closed.size(), 1);
            // The first argument tells whether the user confirmed, the second carries the chosen
            // Asset. A receiver should look at the first before it uses the second.
            QVERIFY(closed.first().at(0).toBool());
            const Asset chosen = closed.first().at(1).value<Asset>();
            QCOMPARE(chosen.label, "Deck");
            // Deck is shared through its page image and not its PDF address, so the pages survived
            // the way through the list and the signal's QVariant.
            QCOMPARE(chosen.shareUrls(), QStringList({"http://w/p1.png"}));
            delete popUp;
        }
        // A body that is no JSON, or no answer at all: the message, and the list stays open.
        Participant host(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        host.config.assetUrl = server.baseUrl() + "/api/assets/bad";
        QWidget stage;
        stage.resize(1024, 700);
        stage.show();
        DocumentListPopup popUp;
        popUp.setContext(host.context);
        popUp.open(&stage);
        // The alert appears only once the failed answer has come back, so it is awaited.
        QTRY_VERIFY(popUp.alertBox());
        QCOMPARE(popUp.alertBox()->message(), DocumentListPopup::LOAD_ERROR);
        QVERIFY(popUp.isOpen());
        // Cancelling still works after a failed load, so the user is not caught in an empty list.
        popUp.cancelButton()->click();
        QTRY_VERIFY(!popUp.isOpen());
    }
};

// Widgets, painting and pop-ups need a QApplication, which this macro creates, unlike the model
// tests that run without one.
QTEST_MAIN(TstDocumentComponents)
#include "tst_document_components.moc"
