/*
 * Runs NetConnection and NetStream against a real nginx relay, once as publisher with ffprobe
 * reading and once as player with ffmpeg publishing. The setup has ffmpeg write one short FLV
 * file, whose parsed tags feed the publishing test and whose path feeds the playing test. Each
 * test opens its own connection, collects status codes through a lambda and waits for the expected
 * code before going on. Client and test share one thread, so waits have to keep the event loop
 * running for the client to make progress.
 */
#include "support/NginxRtmpServer.h"

#include "platform/rtmp/Amf0.h"
#include "platform/rtmp/FlvReader.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStream.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

// Interop with peers no one here wrote: nginx's RTMP module relays, ffmpeg
// publishes, ffprobe plays.
class TestRtmpInterop : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots, and a failure here keeps them from running, so
    // they can rely on the server, the file and the tags.
    void initTestCase();
    void publishedStreamReadByFfprobe();
    void playStreamPublishedByFfmpeg();
    void unansweredCallHangsNothing();

private:
    bool connectTo(NetConnection &nc);
    // One server serves all the tests, so each test uses stream names of its own: "ours", "ff" and
    // "cam".
    NginxRtmpServer nginx;
    QString flvPath;
    QList<FlvReader::Tag> tags;
};

// Reads past the end as 0, so a body that is too short ends in a comparison and not in an
// out-of-range access.
static quint8 byteAt(const QByteArray &b, int i)
{
    return i < b.size() ? quint8(b[i]) : 0;
}

static QString statusCode(const QVariantMap &info)
{
    return info.value("code").toString();
}

// The list is filled by a slot on this same thread, so the wait has to run the event loop and the
// caller has to pass the live list. A code already in the list counts at once, which is why
// callers clear the list before they wait for the same code again.
static bool waitForStatus(const QStringList &seen, const QString &code, int timeout = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!seen.contains(code) && t.elapsed() < timeout)
        QTest::qWait(20);
    // Looks once more, so a code that came during the last slice of waiting still counts.
    return seen.contains(code);
}

void TestRtmpInterop::initTestCase()
{
    // A missing tool fails the run instead of skipping it.
    for (const char *tool : {"ffmpeg", "ffprobe"})
        QVERIFY2(
            !QStandardPaths::findExecutable(tool).isEmpty(),
            qPrintable(QStringLiteral("%1 is not installed (scripts/install-deps installs it)").arg(tool)));
    const QString error = nginx.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // H.264 Constrained Baseline and Speex 16 kHz, as the app publishes them.
    flvPath = nginx.dir() + "/source.flv";
    QProcess ffmpeg;
    // ffmpeg reports errors on stderr; merged, they show up in readAll() below.
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // A key frame every 15 frames at 15 frames a second means one each second, so a subscriber
    // that joins late soon has a picture to start from.
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error",    "-y",
                            "-f",           "lavfi",     "-i",       "testsrc=size=160x120:rate=15",
                            "-f",           "lavfi",     "-i",       "sine=frequency=440:sample_rate=16000",
                            "-t",           "4",         "-c:v",     "libx264",
                            "-profile:v",   "baseline",  "-pix_fmt", "yuv420p",
                            "-g",           "15",        "-c:a",     "libspeex",
                            "-ar",          "16000",     "-ac",      "1",
                            "-f",           "flv",       flvPath});
    QVERIFY(ffmpeg.waitForFinished(60000));
    QVERIFY2(ffmpeg.exitCode() == 0, ffmpeg.readAll().constData());
    QFile f(flvPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString parseError;
    QVERIFY2(FlvReader::parse(f.readAll(), tags, &parseError), qPrintable(parseError));
    // Four seconds at 15 frames a second are about 60 video frames alone, so 50 tags or fewer mean
    // that the file was cut short.
    QVERIFY(tags.size() > 50);
}

bool TestRtmpInterop::connectTo(NetConnection &nc)
{
    // The spy exists before the connect call, so no status can slip past it. Only the first status
    // decides: anything but success makes the connection count as failed.
    QSignalSpy spy(&nc, &NetConnection::netStatus);
    // The app's seven connect arguments; nginx takes and ignores them.
    nc.connectTo(nginx.url(), {QStringLiteral("Ann"), QStringLiteral("mobile_user_stream_id"), 1, QString(),
                               QString(), 100, true});
    if (!spy.wait(20000))
        return false;
    return statusCode(spy.at(0).at(0).toMap()) == "NetConnection.Connect.Success";
}

void TestRtmpInterop::publishedStreamReadByFfprobe()
{
    NetConnection nc;
    QVERIFY2(connectTo(nc), qPrintable(nginx.log().right(2000)));
    NetStream ns(&nc);
    QStringList statuses;
    connect(&ns, &NetStream::netStatus, this, [&](const QVariantMap &i) { statuses << statusCode(i); });
    ns.publish("ours");
    QVERIFY2(waitForStatus(statuses, "NetStream.Publish.Start"), qPrintable(statuses.join(',')));

    // Send the file's tags at their own pace, looping, until ffprobe has seen enough.
    const quint32 duration = tags.last().timestamp + 70;
    int index = 0;
    quint32 loopOffset = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer pump;
    connect(&pump, &QTimer::timeout, this, [&] {
        // Tags go out up to 300 ms ahead of the clock, so a late timer tick leaves no gap. At 1000
        // ms everything stamped up to 1300 is sent, and the loop catches up on all that is due.
        const qint64 horizon = clock.elapsed() + 300;
        while (loopOffset + tags[index].timestamp <= horizon) {
            const FlvReader::Tag &t = tags[index];
            const quint32 ts = loopOffset + t.timestamp;
            // Tag type 9 is video, and a second body byte of 0 marks the AVC decoder configuration
            // instead of a picture.
            const bool sequenceHeader = t.type == 9 && t.body.size() > 1 && t.body[1] == 0;
            // The decoder configuration goes out in the first pass only. In later passes it
            // matches none of the branches and is dropped, while its index still moves on.
            if (t.type == 9 && (loopOffset == 0 || !sequenceHeader))
                ns.sendVideo(ts, t.body);
            else if (t.type == 8)
                ns.sendAudio(ts, t.body);
            else if (t.type == 18 && loopOffset == 0) {
                QVariantList values;
                // The script tag's own values, its name included, become the arguments of
                // @setDataFrame, the usual way for a publisher to hand a relay its metadata.
                if (Amf0::decodeAll(t.body, values, nullptr) && !values.isEmpty())
                    ns.sendData("@setDataFrame", values);
            }
            if (++index == tags.size()) {
                index = 0;
                loopOffset += duration;
            }
        }
    });
    pump.start(10);

    QProcess ffprobe;
    ffprobe.start("ffprobe",
                  {"-v", "error", "-show_entries", "stream=codec_name,codec_type,sample_rate,profile", "-of",
                   "json", nginx.url() + "/ours"});
    QVERIFY(ffprobe.waitForStarted(10000));
    // The pump's timer needs the event loop. A blocking waitForFinished() would stop the tags, and
    // ffprobe would wait for media that never comes.
    QTRY_VERIFY_WITH_TIMEOUT(ffprobe.state() == QProcess::NotRunning, 60000);
    pump.stop();
    const QByteArray out = ffprobe.readAllStandardOutput();
    QVERIFY2(ffprobe.exitCode() == 0, ffprobe.readAllStandardError().constData());
    QMap<QString, QJsonObject> streams;
    // Keyed by codec type, so the order in which ffprobe lists the streams does not matter. A
    // missing stream yields an empty object and fails the comparisons below.
    for (const QJsonValue &v : QJsonDocument::fromJson(out).object().value("streams").toArray())
        streams.insert(v.toObject().value("codec_type").toString(), v.toObject());
    QCOMPARE(streams.value("video").value("codec_name").toString(), QStringLiteral("h264"));
    QVERIFY2(streams.value("video").value("profile").toString().contains("Baseline"), out.constData());
    QCOMPARE(streams.value("audio").value("codec_name").toString(), QStringLiteral("speex"));
    // ffprobe writes the sample rate as a JSON string, hence the comparison with text.
    QCOMPARE(streams.value("audio").value("sample_rate").toString(), QStringLiteral("16000"));
    ns.close();
    nc.close();
}

void TestRtmpInterop::playStreamPublishedByFfmpeg()
{
    NetConnection nc;
    QVERIFY2(connectTo(nc), qPrintable(nginx.log().right(2000)));
    NetStream ns(&nc);
    ns.setBufferTime(0.5);
    struct Media
    {
        quint8 type;
        quint32 ts;
        QByteArray body;
    };
    QList<Media> media;
    QStringList statuses;
    // Holds how many statuses had arrived when the first audio or video came; -1 means no media
    // yet.
    int statusesBeforeMedia = -1;
    connect(&ns, &NetStream::netStatus, this, [&](const QVariantMap &i) { statuses << statusCode(i); });
    connect(&ns, &NetStream::audioReceived, this, [&](quint32 ts, const QByteArray &b) {
        if (statusesBeforeMedia < 0)
            statusesBeforeMedia = int(statuses.size());
        media.append({8, ts, b});
    });
    connect(&ns, &NetStream::videoReceived, this, [&](quint32 ts, const QByteArray &b) {
        if (statusesBeforeMedia < 0)
            statusesBeforeMedia = int(statuses.size());
        media.append({9, ts, b});
    });
    // Subscribed before the publisher starts, as a participant waiting for the host.
    ns.play("ff");
    QVERIFY2(waitForStatus(statuses, "NetStream.Play.Start"), qPrintable(statuses.join(',')));

    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // -re sends at playing speed and -stream_loop -1 repeats the file without end, so the
    // publisher lives until it is killed and still runs for the second play below.
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-re", "-stream_loop", "-1", "-i", flvPath,
                            "-c", "copy", "-f", "flv", nginx.url() + "/ff"});
    QVERIFY(ffmpeg.waitForStarted(10000));
    auto count = [&](quint8 type) {
        return std::count_if(media.cbegin(), media.cend(), [type](const Media &m) { return m.type == type; });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(count(9) >= 20 && count(8) >= 20, qPrintable(ffmpeg.readAll()), 30000);

    // At least one status must come ahead of the media.
    QVERIFY(statusesBeforeMedia >= 1);
    // Codec header first: the first video message is the H.264 decoder configuration.
    const auto firstVideo =
        std::find_if(media.cbegin(), media.cend(), [](const Media &m) { return m.type == 9; });
    // 0x17 is a key frame (1) in AVC (7); the 0 after it marks the decoder configuration.
    QCOMPARE(byteAt(firstVideo->body, 0), quint8(0x17));
    QCOMPARE(byteAt(firstVideo->body, 1), quint8(0x00));
    // Indexed by message type, of which only 8 and 9 occur. Audio and video are held to rising
    // order separately: audio at 40 after video at 66 is fine, video at 33 after video at 66 is
    // not. Equal timestamps pass.
    quint32 last[10] = {};
    for (const Media &m : std::as_const(media)) {
        // The codec sits in the high four bits for audio and in the low four for video: 0x27, a
        // frame between key frames, gives 7.
        if (m.type == 8)
            QCOMPARE(byteAt(m.body, 0) >> 4, 11); // Speex
        else
            QCOMPARE(byteAt(m.body, 0) & 0x0F, 7); // AVC
        QVERIFY2(m.ts >= last[m.type], qPrintable(QStringLiteral("%1 after %2").arg(m.ts).arg(last[m.type])));
        last[m.type] = m.ts;
    }

    // The same stream object plays the name again after a close.
    ns.close();
    // Without clearing, the first play's Start would satisfy the wait below at once, and its media
    // would satisfy the count.
    statuses.clear();
    media.clear();
    statusesBeforeMedia = -1;
    ns.play("ff");
    QVERIFY2(waitForStatus(statuses, "NetStream.Play.Start"), qPrintable(statuses.join(',')));
    QTRY_VERIFY_WITH_TIMEOUT(count(9) >= 5, 30000);
    ffmpeg.kill();
    ffmpeg.waitForFinished(5000);
}

// Shows that a call left without an answer holds up neither publishing nor closing, and that it
// fails exactly when the connection closes.
void TestRtmpInterop::unansweredCallHangsNothing()
{
    NetConnection nc;
    QVERIFY2(connectTo(nc), qPrintable(nginx.log().right(2000)));
    bool answered = false;
    QVariantList errors;
    // nginx answers no call it does not know.
    nc.call(
        "isHostJoined", [&](const QVariant &) { answered = true; }, {},
        [&](const QVariant &e) { errors << e; });
    NetStream ns(&nc);
    QStringList statuses;
    connect(&ns, &NetStream::netStatus, this, [&](const QVariantMap &i) { statuses << statusCode(i); });
    ns.publish("cam");
    QVERIFY2(waitForStatus(statuses, "NetStream.Publish.Start"), qPrintable(statuses.join(',')));
    // A camera switch: unpublish and publish the same name again.
    ns.close();
    statuses.clear();
    ns.publish("cam");
    QVERIFY2(waitForStatus(statuses, "NetStream.Publish.Start"), qPrintable(statuses.join(',')));
    // The call is still pending here: neither callback has run, though two publishes have been
    // answered since.
    QVERIFY(!answered);
    QVERIFY(errors.isEmpty());

    // Created just before closing, so that it counts only what the close brings: one Closed
    // status.
    QSignalSpy closed(&nc, &NetConnection::netStatus);
    nc.close();
    // Closing settles the pending call through its error callback, once, with a code the caller
    // can tell from a server's answer.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
    QCOMPARE(errors[0].toMap().value("code").toString(), QStringLiteral("NetConnection.Call.Failed"));
    QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, 10000);
    QCOMPARE(statusCode(closed.at(0).at(0).toMap()), QStringLiteral("NetConnection.Connect.Closed"));
    QVERIFY(!answered);
}

QTEST_GUILESS_MAIN(TestRtmpInterop)
#include "tst_rtmpinterop.moc"
