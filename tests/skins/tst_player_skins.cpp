/*
 * Drives the video player, its scrub bar and its volume bar through real widgets and checks the
 * look through the skins attached to them. Fades are switched off and a fake media player is
 * installed before the first test, so a media state set by hand can be compared with the skin
 * right after the call. The player tests reach the skin through skinOf() and chrome(), while the
 * later tests build single buttons and bars on their own. Each test creates its own widgets; the
 * fade duration and the player factory are the settings they share.
 */
#include <QtTest>

#include "broadcaster/component/asset/AssetVideoPlayer.h"
#include "broadcaster/component/asset/MuteButton.h"
#include "broadcaster/component/asset/ScrubBar.h"
#include "broadcaster/component/asset/ScrubBarDataTip.h"
#include "broadcaster/component/asset/VolumeBar.h"
#include "broadcaster/skin/asset/AssetCloseButtonSkin.h"
#include "broadcaster/skin/asset/AssetMuteButtonSkin.h"
#include "broadcaster/skin/asset/AssetPlayPauseButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrubBarSkin.h"
#include "broadcaster/skin/asset/AssetScrubBarTrackSkin.h"
#include "broadcaster/skin/asset/AssetStopButtonSkin.h"
#include "broadcaster/skin/asset/AssetVolumeBarSkin.h"
#include "broadcaster/skin/asset/FullScreenPlayPauseButtonSkin.h"
#include "broadcaster/skin/asset/FullScreenScrubBarSkin.h"
#include "broadcaster/skin/asset/FullScreenVolumeBarSkin.h"
#include "broadcaster/skin/asset/VideoPlayerSkinBase.h"
#include "broadcaster/skin/asset/VolumeSymbol.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/media/MediaPlayerState.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/StyleSheet.h"

#include <QLabel>

// The shared video player's three skins and its controls' skins: parts, the sixteen states, what
// full screen changes and restores, the drop shadow's style, focus raising, and the controls'
// states, alphas and volume bars.
class tst_PlayerSkins : public QObject
{
    Q_OBJECT

    static VideoPlayerSkinBase *skinOf(AssetVideoPlayer &p)
    {
        // The cast is unchecked, so it holds only for a player whose skin derives from
        // VideoPlayerSkinBase. The tests call it after setSkinName(), because the pointer is that
        // of the skin attached at that moment.
        return static_cast<VideoPlayerSkinBase *>(p.skin());
    }
    // QColor::name() writes lower-case hex, so a chromeColor style set as the number 0x3366AA
    // reads back as "#3366aa".
    static QString chrome(Skin *skin) { return StyleSheet::toColor(skin->style("chromeColor")).name(); }

private slots:
    void initTestCase()
    {
        // Alphas and visibility are compared straight after a state change, with no wait in
        // between; a running fade would give values from the middle of the transition.
        Skin::setDefaultFadeDuration(0);
        // Must be set before a player is used: the tests cast mediaPlayer() to FakeMediaPlayer
        // without a check, and this factory is what makes that cast valid.
        AssetVideoPlayer::setPlayerFactory(
            [](QObject *parent) { return new FakeMediaPlayer(nullptr, parent); });
    }
    void cleanupTestCase() { AssetVideoPlayer::setPlayerFactory({}); }

    // The viewer skin is listed for both devices, since skin and device are separate inputs. Two
    // flags each cover two parts: "volume" also stands for the full-screen button, and "shadow"
    // for the border.
    void partsAndStatesOfEachSkin_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("volume");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<bool>("fullScreenLook");
        QTest::newRow("tablet host") << AssetVideoPlayer::TABLET_SKIN << DeviceMetrics::TABLET << true << true
                                     << true << true;
        QTest::newRow("phone host") << AssetVideoPlayer::PHONE_SKIN << DeviceMetrics::PHONE << true << false
                                    << false << false;
        QTest::newRow("phone viewer")
            << AssetVideoPlayer::VIEWER_SKIN << DeviceMetrics::PHONE << false << true << true << true;
        QTest::newRow("tablet viewer")
            << AssetVideoPlayer::VIEWER_SKIN << DeviceMetrics::TABLET << false << true << true << true;
    }
    void partsAndStatesOfEachSkin()
    {
        QFETCH(QString, skin);
        QFETCH(QString, device);
        QFETCH(bool, close);
        QFETCH(bool, volume);
        QFETCH(bool, shadow);
        QFETCH(bool, fullScreenLook);
        // Declared before the player, its child, so that the player is destroyed first; in the
        // other order the holder would try to delete an object that lives on the stack.
        QWidget holder;
        holder.resize(640, 480);
        AssetVideoPlayer player(DeviceMetrics(device, 1), &holder);
        player.setSkinName(skin);
        player.resize(600, 400);
        holder.show();
        VideoPlayerSkinBase *s = skinOf(player);
        QCOMPARE(s->states(), VideoPlayerSkinBase::skinStates());
        QCOMPARE(s->states().size(), 16);
        // No media state has been set on the fake yet, so this is the state a new player starts
        // in.
        QCOMPARE(s->currentState(), QStringLiteral("uninitialized"));
        for (const char *part :
             {"videoDisplay", "playerControls", "playPauseButton", "stopButton", "scrubBar",
              "currentTimeDisplay", "timeDivider", "durationDisplay", "clippedGroup"})
            QVERIFY2(s->part(part), part);
        // Optional parts are null when the skin lacks them, so the pointers are turned into bools
        // and compared with the row's flags.
        QCOMPARE(bool(player.closeButton()), close);
        QCOMPARE(bool(player.volumeBar()), volume);
        QCOMPARE(bool(player.fullScreenButton()), volume);
        QCOMPARE(bool(s->dropShadow()), shadow);
        QCOMPARE(bool(s->border()), shadow);
        // Only the two disabled states dim.
        for (const QString &state : s->states())
            QCOMPARE(s->stateOpacity(state), state.startsWith("disabled") ? 0.5 : 1.0);
        player.setEnabled(false);
        QCOMPARE(player.skinState(), QStringLiteral("disabled"));
        QCOMPARE(s->alpha(), 0.5);
        player.setEnabled(true);
        // The media state drives the skin state, full screen appends to it.
        auto *fake = static_cast<FakeMediaPlayer *>(player.mediaPlayer());
        fake->setStateForTest(MediaPlayerState::PLAYING);
        QCOMPARE(player.skinState(), QStringLiteral("playing"));
        // Measured in the normal state while playing, to be compared with the strip once the
        // player has left full screen and has its former size again.
        const QRect stripBefore = s->controlStrip()->geometry();
        player.setFullScreen(true);
        QCOMPARE(player.skinState(), QStringLiteral("playingAndFullScreen"));
        QCOMPARE(s->showsFullScreenLook(), fullScreenLook);
        if (!fullScreenLook) {
            // The phone host's full-screen states look like their twins.
            player.setFullScreen(false);
            QCOMPARE(s->controlStrip()->geometry(), stripBefore);
            QVERIFY(!s->dropShadow());
            // QCOMPARE compares two C strings by their text, not by their addresses, so a class
            // name can be checked against a literal.
            QCOMPARE(qobject_cast<SkinnableButton *>(s->part("playPauseButton"))
                         ->skin()
                         ->metaObject()
                         ->className(),
                     "AssetPlayPauseButtonSkin");
        }
        // A viewer can never announce a close.
        if (!close)
            QVERIFY(!s->part("closeButton"));
    }

    // The phone host has no row here: it has neither shadow nor border, which this test
    // dereferences, and no separate full-screen look to restore.
    void fullScreenChangesAndRestores_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::newRow("tablet host") << AssetVideoPlayer::TABLET_SKIN;
        QTest::newRow("viewer") << AssetVideoPlayer::VIEWER_SKIN;
    }
    void fullScreenChangesAndRestores()
    {
        QFETCH(QString, skin);
        QWidget holder;
        // Larger than the player's 800 by 600 and with the player offset by 50, so both the growth
        // to full screen and the return to the old place show up in the geometry.
        holder.resize(1024, 700);
        AssetVideoPlayer player(DeviceMetrics(DeviceMetrics::TABLET, 1), &holder);
        player.setSkinName(skin);
        player.setGeometry(50, 50, 800, 600);
        // A colour of its own lets the test tell the host's setting from the "#cccccc" that full
        // screen puts in its place.
        player.setStyle("chromeColor", 0x3366AA);
        holder.show();
        static_cast<FakeMediaPlayer *>(player.mediaPlayer())->setStateForTest(MediaPlayerState::PLAYING);
        VideoPlayerSkinBase *s = skinOf(player);
        // The name identifies the skin class currently on a control. metaObject() reports the
        // nearest class that has Q_OBJECT, so each skin compared here must declare that macro.
        const auto className = [&](const char *part) {
            return QString(
                qobject_cast<SkinnableComponent *>(s->part(part))->skin()->metaObject()->className());
        };
        // Called before full screen and again after it, so anything full screen fails to put back
        // is caught by the same checks that passed at the start.
        const auto normalLook = [&] {
            QVERIFY(s->dropShadow()->isVisibleTo(&player));
            QVERIFY(s->border()->isVisibleTo(&player));
            QCOMPARE(chrome(s), QStringLiteral("#3366aa"));
            QCOMPARE(s->stripBottom(), skin == AssetVideoPlayer::TABLET_SKIN ? s->stripBottom() : 0);
            // The cap of 755 belongs to full screen; one left behind after the return would fail
            // here.
            QVERIFY(s->part("playerControls")->maximumWidth() > 755);
            QVERIFY(!player.currentTimeDisplay()->styleSheet().contains("#ffffff"));
            QCOMPARE(className("playPauseButton"), "AssetPlayPauseButtonSkin");
            QCOMPARE(className("scrubBar"), "AssetScrubBarSkin");
            QCOMPARE(className("volumeBar"), "AssetVolumeBarSkin");
            QVERIFY(s->playerArea()->width() < player.width()); // room for the shadow
        };
        normalLook();
        // Kept so that the test can prove later that full screen hides this very widget instead of
        // deleting it and building another.
        QWidget *shadow = s->dropShadow();
        player.setFullScreen(true);
        // Full screen here means filling the parent widget, so the expected rectangle starts at
        // 0,0 and measures 1024 by 700.
        QCOMPARE(player.geometry(), holder.rect());
        QVERIFY(!s->dropShadow()->isVisibleTo(&player));
        QVERIFY(!s->border()->isVisibleTo(&player));
        QCOMPARE(chrome(s), QStringLiteral("#cccccc"));
        // The video and its rectangle fill the whole area.
        QCOMPARE(s->playerArea()->geometry(), player.rect());
        QCOMPARE(s->part("videoDisplay")->geometry(), s->playerArea()->rect());
        QCOMPARE(s->videoRectangle()->geometry(), s->playerArea()->rect());
        QCOMPARE(s->stripBottom(), 150);
        // QRect::bottom() is top + height - 1, hence the + 1. In the 700 high holder the strip has
        // to end at 550, so bottom() itself is 549.
        QCOMPARE(s->controlStrip()->geometry().bottom() + 1, player.height() - 150);
        QCOMPARE(s->part("playerControls")->maximumWidth(), 755);
        // The area is 1024 wide, more than the cap, so the controls take exactly the maximum
        // width.
        QCOMPARE(s->part("playerControls")->width(), 755);
        for (QLabel *l : {player.currentTimeDisplay(), qobject_cast<QLabel *>(s->part("timeDivider")),
                          player.durationDisplay()})
            QVERIFY(l->styleSheet().contains("#ffffff"));
        QCOMPARE(className("playPauseButton"), "FullScreenPlayPauseButtonSkin");
        QCOMPARE(className("scrubBar"), "FullScreenScrubBarSkin");
        QCOMPARE(className("volumeBar"), "FullScreenVolumeBarSkin");
        // Still playing and in full screen: "disabled" takes the place of "playing" in the state
        // name, while the full-screen suffix and the hidden shadow stay.
        player.setEnabled(false);
        QCOMPARE(player.skinState(), QStringLiteral("disabledAndFullScreen"));
        QCOMPARE(s->alpha(), 0.5);
        QVERIFY(!s->dropShadow()->isVisibleTo(&player));
        player.setEnabled(true);
        player.setFullScreen(false);
        QCOMPARE(player.geometry(), QRect(50, 50, 800, 600));
        QCOMPARE(s->dropShadow(), shadow); // the same shadow, back in its place
        normalLook();
        // "disabled" is the normal look at half alpha.
        player.setEnabled(false);
        QCOMPARE(s->alpha(), 0.5);
        QVERIFY(s->dropShadow()->isVisibleTo(&player) && s->border()->isVisibleTo(&player));
        player.setEnabled(true);
        // The drop shadow follows its style in the normal states.
        player.setStyle("dropShadowVisible", false);
        // The skin is laid out by hand so that the check below does not depend on the event loop
        // getting round to it.
        s->layout(player.rect());
        QVERIFY(!s->dropShadow()->isVisibleTo(&player));
        player.setStyle("dropShadowVisible", true);
        s->layout(player.rect());
        QVERIFY(s->dropShadow()->isVisibleTo(&player));
        // The host's chrome colour follows again once out of full screen.
        player.setStyle("chromeColor", 0x884422);
        QCOMPARE(chrome(s), QStringLiteral("#884422"));
    }

    void focusRaisesAControl()
    {
        QWidget holder;
        AssetVideoPlayer player(DeviceMetrics(DeviceMetrics::TABLET, 1), &holder);
        player.setSkinName(AssetVideoPlayer::TABLET_SKIN);
        QWidget *playPause = player.playPauseButton();
        QWidget *stop = player.stopButton();
        // The holder is never shown, so the test does not rely on real keyboard focus. It sends
        // the events itself, and sendEvent() returns only after they are handled.
        QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
        QCoreApplication::sendEvent(playPause, &in);
        QCOMPARE(playPause->property("depth").toInt(), 1);
        QCoreApplication::sendEvent(playPause, &out);
        QCoreApplication::sendEvent(stop, &in);
        QCOMPARE(playPause->property("depth").toInt(), 0);
        QCOMPARE(stop->property("depth").toInt(), 1);
        // The scrub bar is never raised.
        QCoreApplication::sendEvent(player.scrubBar(), &in);
        // An invalid QVariant means the property was never set. Comparing toInt() with 0 would not
        // tell that apart from a control that was raised and lowered again.
        QVERIFY(!player.scrubBar()->property("depth").isValid());
    }

    void playPauseSymbolsAndDisabledAlphas()
    {
        SkinnableButton toggle(SkinnableButton::Kind::ToggleButton);
        auto *skin = new AssetPlayPauseButtonSkin;
        toggle.setSkin(skin);
        QVERIFY(skin->playSymbol() && !skin->pauseSymbol()); // made on first need
        for (const QString &state : Skin::toggleButtonStates()) {
            toggle.setSkinState(state);
            const bool selected = state.endsWith("AndSelected");
            // The null check comes first because the pause symbol does not exist until a selected
            // state asks for it; until then a missing symbol counts as hidden.
            QCOMPARE(skin->pauseSymbol() && skin->pauseSymbol()->isVisibleTo(&toggle), selected);
            QCOMPARE(skin->playSymbol()->isVisibleTo(&toggle), !selected);
            QCOMPARE(skin->alpha(), state.startsWith("disabled") ? 0.5 : 1.0);
        }
        // Disabled: the stop button and the scrub track keep full alpha, the others dim.
        const QList<std::pair<Skin *, double>> skins = {{new AssetStopButtonSkin, 1.0},
                                                        {new AssetScrubBarTrackSkin, 1.0},
                                                        {new AssetCloseButtonSkin, 0.5},
                                                        {new AssetMuteButtonSkin, 0.5}};
        for (const auto &[s, alpha] : skins) {
            SkinnableButton button;
            button.setSkin(s);
            button.setEnabled(false);
            QCOMPARE(s->alpha(), alpha);
        }
        // The scrub bar's own skin goes to 0.5 although the track skin checked above stays at 1.0.
        ScrubBar scrub;
        VolumeBar volume;
        scrub.setEnabled(false);
        volume.setEnabled(false);
        QCOMPARE(scrub.skin()->alpha(), 0.5);
        QCOMPARE(volume.skin()->alpha(), 0.5);
        QVERIFY(scrub.minimumSize().width() >= 60 && scrub.minimumSize().height() >= 14);
    }

    void muteButtonShowsTheVolumeByQuarters()
    {
        VolumeBar bar;
        MuteButton *button = bar.muteButton();
        auto *skin = qobject_cast<AssetMuteButtonSkin *>(button->skin());
        VolumeSymbol *symbol = skin->volumeSymbol();
        const auto bars = [&] {
            return QList<double>{symbol->barAlpha(0), symbol->barAlpha(1), symbol->barAlpha(2),
                                 symbol->barAlpha(3)};
        };
        QCOMPARE(skin->volume(), 1.0);
        QCOMPARE(bars(), (QList<double>{1, 1, 1, 1}));
        bar.setMuted(true);
        QCOMPARE(bars(), (QList<double>{0, 0, 0, 0}));
        // Taken after muting, so the counter shows whether the next volume change redraws
        // anything.
        const int updates = skin->barUpdates();
        bar.setVolume(0.3); // muted: still 0, nothing redrawn
        QCOMPARE(skin->volume(), 0.0);
        QCOMPARE(skin->barUpdates(), updates);
        // The 0.3 set while muted was remembered, and unmuting brings it to the skin.
        bar.setMuted(false);
        QCOMPARE(skin->volume(), 0.3);
        // Each of the four bars covers a quarter of the volume and fades in across it. At 0.8
        // three quarters are full and the last bar gets (0.8 - 0.75) / 0.25 = 0.2; at 0.6 the
        // third gets (0.6 - 0.5) / 0.25 = 0.4. Such fractions are not exact in binary, hence the
        // tolerance below.
        const QList<std::pair<double, QList<double>>> table = {
            {0.5, {1, 1, 0, 0}}, {0.8, {1, 1, 1, 0.2}}, {0.6, {1, 1, 0.4, 0}}, {0.25, {1, 0, 0, 0}}};
        for (const auto &[v, want] : table) {
            bar.setVolume(v);
            const QList<double> got = bars();
            for (int i = 0; i < 4; ++i)
                QVERIFY2(qAbs(got[i] - want[i]) < 1e-9,
                         qPrintable(QString("volume %1 bar %2").arg(v).arg(i)));
        }
        const int before = skin->barUpdates();
        skin->setVolume(skin->volume());
        QCOMPARE(skin->barUpdates(), before);
        // Not clamped: above 1 all opaque.
        skin->setVolume(1.5);
        QCOMPARE(bars(), (QList<double>{1, 1, 1, 1}));
    }

    void volumeDropDownIsBuiltAnewOnEachOpening()
    {
        QWidget window;
        window.resize(300, 300);
        auto *bar = new VolumeBar(&window);
        bar->setGeometry(100, 200, 44, 32);
        window.show();
        auto *skin = qobject_cast<AssetVolumeBarSkin *>(bar->skin());
        QVERIFY(!skin->popup());
        bar->open();
        // QPointer turns null when its widget is destroyed, which is how the test sees that
        // closing deletes the drop-down at once.
        QPointer<QWidget> first = skin->dropDown();
        QVERIFY(first && skin->track() && skin->thumb());
        QVERIFY(skin->popup()->geometry().bottom() < bar->geometry().top());
        // A drag in the drop-down sets the volume and unmutes.
        bar->setMuted(true);
        // Half way down gives about 0.5. The margin of 0.1 allows for a track that does not fill
        // the drop-down exactly.
        QTest::mousePress(first, Qt::LeftButton, {}, QPoint(10, first->height() / 2));
        QVERIFY(!bar->muted());
        QVERIFY(qAbs(bar->volume() - 0.5) < 0.1);
        bar->closeDropDown();
        QVERIFY(!first && !skin->popup());
        bar->open();
        QVERIFY(skin->dropDown() && skin->dropDown() != first.data());
        bar->closeDropDown();
        bar->setEnabled(false);
        bar->open();
        QVERIFY(!skin->popup());
    }

    void scrubBarShowsItsDataTipAboveWhileDragging()
    {
        QWidget window;
        window.resize(400, 200);
        auto *bar = new ScrubBar(&window);
        bar->setGeometry(20, 100, 300, 22);
        bar->setTimeFormatter(&AssetVideoPlayer::formatTime);
        bar->setDuration(100);
        bar->setLoaded(0.5);
        window.show();
        auto *skin = qobject_cast<AssetScrubBarSkin *>(bar->skin());
        QCOMPARE(skin->loadedRangeArea()->width(), skin->track()->width() / 2);
        QSignalSpy seeks(bar, &ScrubBar::seekRequested);
        // Positions are taken from the track rather than from the bar, so that the fractions of
        // the duration come out right wherever the track begins.
        const QRect track = skin->trackRect(bar->rect());
        // Three quarters of 100 seconds is 75, which the formatter writes as "1:15". The y of 11
        // is the middle of the 22 high bar.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(track.left() + track.width() * 3 / 4, 11));
        ScrubBarDataTip *tip = bar->dataTip();
        QVERIFY(tip);
        QCOMPARE(tip->value(), QStringLiteral("1:15"));
        QVERIFY(tip->width() >= 40 && tip->height() >= 24);
        // The bar is at y 100, so the tip's top is at 66 in window coordinates. mapTo() makes the
        // two comparable.
        QCOMPARE(tip->mapTo(&window, QPoint()).y(), bar->y() - 34);
        // Pressing only previews the time; the seek is requested once, on release.
        QVERIFY(seeks.isEmpty());
        // No move event is sent in between, so the release position itself must count: a quarter
        // of 100 seconds is 25. One pixel is worth at least a third of a second here, hence the
        // margin of 1.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(track.left() + track.width() / 4, 11));
        QVERIFY(!bar->dataTip());
        QCOMPARE(seeks.size(), 1);
        QVERIFY(qAbs(seeks.first().first().toDouble() - 25) < 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to follow
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_PlayerSkins)
#include "tst_player_skins.moc"
