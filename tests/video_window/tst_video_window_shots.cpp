/*
 * Publishes the synthetic camera and microphone once and plays that stream in five tiles, each
 * over its own connection, then puts the tiles into different states and saves a picture of each.
 * Real time is needed until frames flow; after that the UI clock is stepped by hand, so timed
 * effects appear without waiting. A sixth tile, made after the device type changes to phone,
 * borrows the first tile's running stream. Every picture passes through one helper, which also
 * checks that labels are not clipped.
 */
#include "support/LabelFit.h"
#include "support/NginxRtmpServer.h"
#include "support/ScreenshotDevices.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/media/NetStreamMedia.h"
#include "platform/media/display/VideoDisplay.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/UiClock.h"

#include <QDir>
#include <QtTest>

// Tiles playing a live stream of the synthetic camera (published and played
// back through nginx), in the states a person should look at: unmuted,
// muted, rotated, with each overlay, and a phone tile revealing its control.
// The pictures go to the screenshot folder.
class TestVideoWindowShots : public QObject
{
    Q_OBJECT
private:
    // Set at the start of shots(), before the first save().
    QString m_dir;

    // A failed check here returns from this helper only: the test is marked as failed, but shots()
    // carries on with the next picture and reaches its closing steps.
    void save(QWidget *w, const QString &name, const char *size = "tablet")
    {
        const QImage img = w->grab().toImage();
        QVERIFY(!img.isNull());
        QVERIFY(img.save(screenshotFile(name, size, m_dir)));
        // Checked after the file is written, so the picture is there to look at when a label does
        // not fit.
        const QStringList clipped = LabelFit::faults(w);
        QVERIFY2(clipped.isEmpty(), qPrintable(name + ": " + clipped.join(QLatin1Char('\n'))));
    }

private slots:
    void shots()
    {
        m_dir = screenshotDir();
        QVERIFY(QDir().mkpath(m_dir));
        ApplicationCache::resetForTest();
        ApplicationCache::setConfiguration(new BroadcasterConfig);
        ApplicationCache::configuration()->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        // Both devices are configured before getCamera() and getEnhancedMicrophone() ask for them
        // below.
        Camera::configureSynthetic(QString());
        Microphone::configureSynthetic(QString());
        NginxRtmpServer nginx;
        nginx.setWaitKey(true);
        const QString error = nginx.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // nginx gives every stream of a connection the same id: one connection each.
        NetConnection pubConn;
        // Entry i serves tile i. The connections are started together and waited for afterwards,
        // so their handshakes overlap.
        NetConnection playConn[5];
        pubConn.connectTo(nginx.url());
        for (NetConnection &c : playConn)
            c.connectTo(nginx.url());
        QTRY_VERIFY_WITH_TIMEOUT(pubConn.isConnected(), 15000);
        for (NetConnection &c : playConn)
            QTRY_VERIFY_WITH_TIMEOUT(c.isConnected(), 15000);
        Camera *cam = Camera::getCamera(0);
        cam->setMode(320, 240, 15);
        cam->setQuality(0, 95);
        NetStream pub(&pubConn);
        NetStreamMedia::attachAudio(&pub, Microphone::getEnhancedMicrophone());
        NetStreamMedia::attachCamera(&pub, cam);
        pub.publish("shots", "live");

        // Owns the tiles and the playing streams as their parent. It is declared after the
        // connections, so the streams are deleted before the connections they were built on.
        QWidget stage;
        stage.resize(800, 600);
        stage.setStyleSheet("background: #202830;");
        QList<VideoWindow *> tiles;
        QList<NetStream *> streams;
        for (int i = 0; i < 5; ++i) {
            auto *tile = new VideoWindow(&stage);
            // Three columns, 260 apart, and rows 200 apart: i = 4 is column 1, row 1, at (270,
            // 210). The second row ends at y = 390, which leaves room for the phone tile at y =
            // 400.
            tile->setGeometry(10 + (i % 3) * 260, 10 + (i / 3) * 200, 240, 180);
            auto *ns = new NetStream(&playConn[i], &stage);
            ns->setBufferTime(0);
            tile->changeMuteButton(false);
            tile->setAutoPlay(false);
            tile->setScaleMode(VideoDisplay::STRETCH);
            tile->setShowControl(true);
            tile->setUserName(QStringLiteral("Guest %1").arg(i + 1));
            tile->setSource(StreamingVideoSource::emptyLive());
            tile->attachStream(ns);
            ns->play("shots");
            tile->play();
            tiles << tile;
            streams << ns;
        }
        stage.show();
        // Each tile must show frames before its state is changed, or its picture could be taken
        // without any video.
        for (VideoWindow *t : tiles)
            QTRY_VERIFY_WITH_TIMEOUT(t->display()->framesShown() >= 5, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(tiles[0]->bi()->isHidden(), 10000);

        // Switched only now, after the waits on live video, and switched back near the end. No
        // check between the two returns from this function, so the reset is reached even when a
        // picture fails.
        UiClock::setManualForTest(true);
        tiles[1]->changeMuteButton(true);
        tiles[2]->setRotationAngle(90);
        tiles[3]->showHideBullEye(true);
        // The event is sent straight to the display, so no real pointer is needed. sendEvent()
        // returns after it was handled, so the clock step below comes after the enter.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(tiles[4]->display(), &enter);
        UiClock::advanceForTest(1600);
        save(tiles[0], "tile_playing_unmuted");
        save(tiles[1], "tile_playing_muted");
        save(tiles[2], "tile_rotated_90");
        save(tiles[3], "tile_bullseye");
        save(tiles[4], "tile_crosshair");
        save(&stage, "tiles");

        // A phone strip tile: no name tag, the control shows after a press.
        ApplicationCache::configuration()->setDeviceType(AppConstants::DEVICE_TYPE_PHONE);
        auto *phone = new VideoWindow(&stage);
        phone->setGeometry(10, 400, 115, 150);
        phone->setNameTagVisible(false);
        phone->setShowControl(true);
        phone->setCrossHairControl(false);
        phone->setScaleMode(VideoDisplay::STRETCH);
        phone->setSource(StreamingVideoSource::emptyLive());
        phone->setRotationAngle(-90);
        // This stream is already playing for the first tile, so no play() is needed here.
        phone->attachStream(streams[0]);
        // Needed because the stage is already shown: a child added later stays hidden until it is
        // shown itself.
        phone->show();
        // A press without a release, so the picture is taken while the button is still down.
        QTest::mousePress(phone, Qt::LeftButton, {}, QPoint(20, 20));
        save(phone, "tile_revealed", "phone");
        UiClock::setManualForTest(false);
        // The devices are detached while the publishing stream still exists.
        NetStreamMedia::attachCamera(&pub, nullptr);
        NetStreamMedia::attachAudio(&pub, nullptr);
    }
};

QTEST_MAIN(TestVideoWindowShots)
#include "tst_video_window_shots.moc"
