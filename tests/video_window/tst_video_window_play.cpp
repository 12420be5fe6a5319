/*
 * Runs one live playback from end to end: ffmpeg publishes colour bars and a tone to a local
 * nginx, a NetConnection and NetStream play them, and a VideoWindow shows them. The waiting macros
 * spin the event loop, which is how network data and frames reach the tile while the test stands
 * in one function. The picture is then grabbed and its bars are turned into names by their high
 * and low channels, so codec rounding does not matter. The last part closes the same stream and
 * plays it again while ffmpeg still publishes.
 */
#include "support/NginxRtmpServer.h"

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/NetStreamMedia.h"
#include "platform/media/display/VideoDisplay.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"
#include "platform/ui/BusyIndicator.h"

#include <QProcess>
#include <QtTest>

namespace {
// Each channel must be clearly high (over 140) or clearly low (under 70), and the three then form
// a binary index with red as 4, green as 2 and blue as 1. For example (180,180,16) gives 4+2+0 =
// 6, "yellow". A channel in between, such as 100, gives "other(...)" with the numbers, so a failed
// comparison shows the real colour.
QString colourName(QRgb c)
{
    auto hi = [](int v) { return v > 140; };
    auto lo = [](int v) { return v < 70; };
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    const char *names[8] = {"black", "blue", "green", "cyan", "red", "magenta", "yellow", "grey"};
    if ((hi(r) || lo(r)) && (hi(g) || lo(g)) && (hi(b) || lo(b)))
        return names[(hi(r) ? 4 : 0) + (hi(g) ? 2 : 0) + (hi(b) ? 1 : 0)];
    return QStringLiteral("other(%1,%2,%3)").arg(r).arg(g).arg(b);
}
} // namespace

// A stream that ffmpeg publishes through nginx plays in a tile the way the
// strip sets one up; the picture shows ffmpeg's colour bars, and the busy
// indicator goes once playing has started.
class TestVideoWindowPlay : public QObject
{
    Q_OBJECT
private slots:
    void playsFfmpegStream()
    {
        ApplicationCache::resetForTest();
        ApplicationCache::setConfiguration(new BroadcasterConfig);
        NginxRtmpServer nginx;
        nginx.setWaitKey(true);
        const QString error = nginx.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A failed check returns from the function at once. Locals then go in reverse order, so
        // this process is killed by its destructor before nginx goes.
        QProcess ff;
        // -re sends at real-time speed, as a live source would, and -t 60 ends the stream by
        // itself. With 15 frames a second, -g 30 puts a key frame at least every two seconds,
        // which bounds the wait of a player that joins midway.
        ff.start(QStringLiteral("ffmpeg"), {"-nostdin",
                                            "-v",
                                            "error",
                                            "-re",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "smptebars=size=320x240:rate=15",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "sine=frequency=440:sample_rate=16000",
                                            "-t",
                                            "60",
                                            "-c:v",
                                            "libx264",
                                            "-preset",
                                            "veryfast",
                                            "-tune",
                                            "zerolatency",
                                            "-profile:v",
                                            "baseline",
                                            "-level",
                                            "2.1",
                                            "-g",
                                            "30",
                                            "-pix_fmt",
                                            "yuv420p",
                                            "-c:a",
                                            "libspeex",
                                            "-ar",
                                            "16000",
                                            "-ac",
                                            "1",
                                            "-f",
                                            "flv",
                                            nginx.url() + "/guest"});
        QVERIFY2(ff.waitForStarted(10000), "ffmpeg missing (run scripts/install-deps)");

        NetConnection nc;
        QSignalSpy ncStatus(&nc, &NetConnection::netStatus);
        nc.connectTo(nginx.url());
        // The first status received is the one compared below, so a rejected connection fails
        // there with its code instead of running into the timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!ncStatus.isEmpty(), 15000);
        QCOMPARE(ncStatus.at(0).at(0).toMap().value("code").toString(),
                 QStringLiteral("NetConnection.Connect.Success"));

        QWidget top;
        top.resize(400, 300);
        // Declared after its parent, so it is destroyed first and leaves the parent's child list;
        // the other way round the parent would delete an object on the stack.
        VideoWindow tile(&top);
        tile.setGeometry(0, 0, 280, 210);
        top.show();
        NetStream ns(&nc);
        ns.setBufferTime(0);
        tile.changeMuteButton(false);
        // With auto play off, the test starts things itself: first the stream, then the tile.
        tile.setAutoPlay(false);
        tile.setScaleMode(VideoDisplay::STRETCH);
        tile.setUserName("ffmpeg");
        tile.setSource(StreamingVideoSource::emptyLive());
        tile.attachStream(&ns);
        ns.play("guest");
        tile.play();
        // isHidden() tells of an explicit hide, whatever the parents' state. No event loop has run
        // since play(), so this sees the state before any frame.
        QVERIFY(!tile.bi()->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(tile.display()->framesShown() >= 10, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(tile.bi()->isHidden(), 10000);
        const QImage shot = tile.display()->grab().toImage();
        QStringList bars;
        // Samples the middle of each seventh of the width: in a shot 280 wide, x is 20, 60, 100
        // and so on to 260. A third of the way down lies within the seven tall bars, above the
        // smaller patches at the bottom of the SMPTE pattern.
        for (int i = 0; i < 7; ++i)
            bars << colourName(shot.pixel(int((i + 0.5) * shot.width() / 7), shot.height() / 3));
        QCOMPARE(bars, (QStringList{"grey", "yellow", "cyan", "green", "magenta", "red", "blue"}));
        QVERIFY(NetStreamMedia::receiver(&ns)->audioSamplesDecoded() > 0);

        // Closed and played again: pictures flow again, without a second receiver.
        ns.close();
        // Taken after the close, so that ten further frames can only come from the second play().
        const int before = tile.display()->framesShown();
        ns.play("guest");
        QTRY_VERIFY_WITH_TIMEOUT(tile.display()->framesShown() >= before + 10, 30000);
        QCOMPARE(ns.findChildren<MediaReceiver *>().size(), 1);
        ff.kill();
        ff.waitForFinished(5000);
    }
};

QTEST_MAIN(TestVideoWindowPlay)
#include "tst_video_window_play.moc"
