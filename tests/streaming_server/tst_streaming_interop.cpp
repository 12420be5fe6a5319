/*
 * Checks the server against software it does not share code with: ffmpeg publishes to it, and
 * ffprobe plays live streams and library files from it. The video files are made once by ffmpeg
 * before the tests, in a temporary folder with a library folder inside. The tools run as child
 * processes while the server lives in the test process, so each wait must keep the event loop
 * turning. One test uses a raw client instead, because it has to stop reading from its socket on
 * purpose.
 */
#include "RawRtmpClient.h"
#include "StreamingTestServer.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString tool(const char *name)
{
    // Gives an empty string if the tool is not found; initTestCase() turns that into a failure
    // with a hint.
    return QStandardPaths::findExecutable(name);
}

// Runs a tool to its end while the in-process server keeps serving.
QByteArray run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(program, args);
    // A tool that cannot be started leaves exitCode untouched, which is why the callers set it to
    // -1 beforehand.
    if (!p.waitForStarted(10000))
        return {};
    // Waiting through QTest keeps events flowing. A plain waitForFinished() would block this
    // thread, and the server in it could not answer the tool being waited for.
    QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 60000);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    // A crash or a kill after the 60 seconds has no useful exit code and is reported as -1, so it
    // does not pass for success.
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Normal output comes first and error text after it, so a caller can parse the first line even
    // when the tool also printed a warning.
    return p.readAllStandardOutput() + p.readAllStandardError();
}

class SkewClock : public ServerClock
{
public:
    // Milliseconds ahead of the system clock; a test raises it to make media due at once.
    qint64 skewMs = 0;
    qint64 nowMs() const override { return ServerClock::system()->nowMs() + skewMs; }
};

QString connectOptions(int role, const QString &name, const QString &streamId, const QString &token)
{
    // Writes the connect arguments as typed values, S for text, N for a number, B for a boolean,
    // and their order matters. Role 3 and name Ann give "S:Ann S:mobile_user_stream_id N:3 S: S:"
    // followed by the session address. The address is filled in last, so percent signs in it are
    // not taken for placeholders.
    return QStringLiteral("S:%1 S:%2 N:%3 S: S:%4 N:500 B:1")
        .arg(name, streamId)
        .arg(role)
        .arg(StreamingTestServer::sessionUrl(token));
}
} // namespace

class TestStreamingInterop : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Full paths of the tools, empty until initTestCase() has run.
    QString ffmpeg, ffprobe;

private slots:
    void initTestCase()
    {
        ffmpeg = tool("ffmpeg");
        ffprobe = tool("ffprobe");
        QVERIFY2(!ffmpeg.isEmpty() && !ffprobe.isEmpty(),
                 "ffmpeg and ffprobe are needed (scripts/install-deps)");
        QVERIFY(QDir(dir.path()).mkpath("library/talks"));
        int code = -1;
        // 25 frames a second with a key frame every 25 gives one key frame a second, which the
        // seek test counts on. The 12 seconds leave room on both sides of its target.
        const QByteArray out = run(ffmpeg,
                                   {"-v",
                                    "error",
                                    "-y",
                                    "-f",
                                    "lavfi",
                                    "-i",
                                    "testsrc=size=320x240:rate=25",
                                    "-f",
                                    "lavfi",
                                    "-i",
                                    "sine=frequency=440:sample_rate=44100",
                                    "-t",
                                    "12",
                                    "-pix_fmt",
                                    "yuv420p",
                                    "-c:v",
                                    "libx264",
                                    "-profile:v",
                                    "baseline",
                                    "-g",
                                    "25",
                                    "-c:a",
                                    "aac",
                                    dir.filePath("library/talks/clip.mp4")},
                                   &code);
        QVERIFY2(code == 0, out.constData());
        // The copy lies next to the library, not in it. As the file does exist, a failed request
        // for it shows that the path was refused and not merely that nothing was found.
        QVERIFY(QFile::copy(dir.filePath("library/talks/clip.mp4"), dir.filePath("outside.mp4")));
        // About 1.7 MB a second: a player that stops reading falls far behind at once.
        const QByteArray big = run(ffmpeg,
                                   {"-v",
                                    "error",
                                    "-y",
                                    "-f",
                                    "lavfi",
                                    "-i",
                                    "testsrc2=size=1280x720:rate=25",
                                    "-t",
                                    "6",
                                    "-pix_fmt",
                                    "yuv420p",
                                    "-c:v",
                                    "libx264",
                                    "-preset",
                                    "ultrafast",
                                    "-qp",
                                    "0",
                                    "-g",
                                    "25",
                                    dir.filePath("library/talks/big.mp4")},
                                   &code);
        QVERIFY2(code == 0, big.constData());
    }

    // A player that takes its file slowly is paced by what it takes: its
    // queue stays small, it is not dropped, and it gets the file to the end.
    void slowOnDemandPlayerIsPacedNotDropped()
    {
        StreamingSettings base;
        base.documentLibrary = dir.filePath("library");
        // The file is about 6 × 1.7 = 10 MB, roughly ten times this limit. Sending it all to a
        // player that does not read would go far beyond the limit, so the server has to hold back
        // to the much smaller 128 KB set below.
        base.maxOutgoingBytes = 1024 * 1024;
        base.onDemandAheadBytes = 128 * 1024;
        SkewClock clock;
        StreamingTestServer t(200, base);
        t.clock = &clock;
        QVERIFY(t.start());
        RawRtmpClient player;
        player.start(t.port(), "cfx/st", {});
        QTRY_VERIFY_WITH_TIMEOUT(player.isConnected(), 15000);
        // Must be set before play(), since the client acts on it when playing begins.
        player.stopReadingAtPlay = true;
        player.play("mp4:talks/big.mp4");
        QTRY_VERIFY_WITH_TIMEOUT(!player.isReading(), 15000);
        // Past the file's end: the whole file is due now; a few sending rounds pass.
        clock.skewMs += 10000;
        // The pause lets the server try to send while nobody reads; without it the slow phase
        // would be over before it was tested.
        QTest::qWait(200);
        player.resumeReading();
        // Being dropped ends the wait as well, so a failure shows at once; the next line tells
        // which of the two happened.
        QTRY_VERIFY_WITH_TIMEOUT(player.statuses.contains("NetStream.Play.Stop") || player.isClosed(), 20000);
        QVERIFY(!player.isClosed());
        int frames = 0;
        for (const RtmpMessage &m : player.media)
            frames += m.type == RtmpMessage::Video && m.payload.size() > 1 && m.payload[1] == 1;
        // 6 seconds at 25 frames make 150, so no frame was skipped or sent twice.
        QCOMPARE(frames, 6 * 25);
    }

    void ffmpegPublishesAndFfprobePlays()
    {
        StreamingTestServer t;
        QVERIFY(t.start());
        const QString url =
            QStringLiteral("rtmp://127.0.0.1:%1/KerloBroadcaster/Office_5/Office_5_mobile_user_stream_id5")
                .arg(t.port());
        // Started directly and not through run(), because it has to go on publishing while ffprobe
        // plays. With -re it sends in real time, so its 30 seconds of material last long enough.
        QProcess publisher;
        publisher.start(ffmpeg, {"-v",
                                 "error",
                                 "-re",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "testsrc=size=320x240:rate=15",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "sine=frequency=440:sample_rate=16000",
                                 "-t",
                                 "30",
                                 "-pix_fmt",
                                 "yuv420p",
                                 "-c:v",
                                 "libx264",
                                 "-profile:v",
                                 "baseline",
                                 "-g",
                                 "15",
                                 "-c:a",
                                 "libspeex",
                                 "-ar",
                                 "16000",
                                 "-ac",
                                 "1",
                                 "-f",
                                 "flv",
                                 "-rtmp_conn",
                                 connectOptions(1, "Host", "mobile_user_stream_id5", t.hostToken()),
                                 url});
        // ffmpeg needs a moment to start and connect. ffprobe may only be run once the relay knows
        // the stream.
        QTRY_VERIFY_WITH_TIMEOUT(t.server->relay().isPublishing("Office_5/Office_5_mobile_user_stream_id5"),
                                 20000);

        int code = -1;
        const QByteArray out =
            run(ffprobe,
                {"-v", "error", "-rtmp_conn",
                 connectOptions(3, "Ann", "mobile_user_stream_id", t.audienceToken()), "-show_entries",
                 "stream=codec_name,profile,sample_rate", "-of", "compact", url},
                &code);
        QVERIFY2(code == 0, out.constData());
        // The compact format puts the fields of one stream on one line, so this matches codec and
        // profile of the same stream.
        QVERIFY2(out.contains("codec_name=h264|profile=Constrained Baseline"), out.constData());
        QVERIFY2(out.contains("codec_name=speex") && out.contains("sample_rate=16000"), out.constData());

        // A player without a session is refused.
        const QByteArray refused = run(ffprobe, {"-v", "error", url}, &code);
        QVERIFY(code != 0);
        publisher.kill();
        publisher.waitForFinished();
    }

    void ffprobePlaysALibraryFileAndSeeks()
    {
        StreamingSettings base;
        base.documentLibrary = dir.filePath("library");
        StreamingTestServer t(200, base);
        QVERIFY(t.start());
        // Library files are played without connect arguments, unlike the broadcast addresses
        // above.
        const QString url = QStringLiteral("rtmp://127.0.0.1:%1/cfx/st/mp4:talks/clip.mp4").arg(t.port());
        int code = -1;
        QByteArray out =
            run(ffprobe, {"-v", "error", "-show_entries", "stream=codec_name", "-of", "compact", url}, &code);
        QVERIFY2(code == 0, out.constData());
        QVERIFY2(out.contains("codec_name=h264") && out.contains("codec_name=aac"), out.constData());

        // A seek to 6 s lands on the key frame at 6 s (one every second).
        out = run(ffprobe,
                  {"-v", "error", "-read_intervals", "6%+#2", "-select_streams", "v", "-show_entries",
                   "packet=pts_time", "-of", "csv=p=0", url},
                  &code);
        QVERIFY2(code == 0, out.constData());
        // Takes the first field of the first line, so "6.000000" becomes 6.0. Empty output becomes
        // 0 and fails the range check below.
        const double first = out.trimmed().split('\n').value(0).split(',').value(0).toDouble();
        // The neighbouring key frames at 5 s and 7 s are well outside this range, so a seek to the
        // wrong one is noticed.
        QVERIFY2(first >= 5.9 && first <= 6.1, out.constData());

        // Paths that leave the library folder are refused.
        for (const QString &bad : {"mp4:../outside.mp4", "mp4:/etc/passwd", "mp4:talks/missing.mp4"}) {
            run(ffprobe,
                {"-v", "error", QStringLiteral("rtmp://127.0.0.1:%1/cfx/st/%2").arg(t.port()).arg(bad)},
                &code);
            QVERIFY2(code != 0, qPrintable(bad));
        }
    }
};

// As in the integration test, an event loop without a GUI is enough.
QTEST_GUILESS_MAIN(TestStreamingInterop)
#include "tst_streaming_interop.moc"
