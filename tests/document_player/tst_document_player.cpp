/*
 * Runs FfmpegMediaPlayer against real servers and compares its output with that of the ffmpeg
 * program. initTestCase() fills a temporary library, starts both servers on free ports and keeps
 * their base addresses, which address() turns into the location of a file for each kind of source.
 * The data functions repeat the tests per source, and each test makes its own player and waits for
 * it through the event loop. The reference is always decoded from the file on disk, so a
 * difference comes from the player or the way the file was delivered. cleanupTestCase() ends the
 * servers.
 */
#include "platform/media/FfmpegMediaPlayer.h"
#include "web/core/DemoSeeder.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The libavformat document player on the demo library's video and audio, from three places: the
// file on disk, the reference web service (progressive download, Range for seeking) and the
// reference streaming server's on-demand application. What it shows and plays is checked against
// ffmpeg's own decode of the same file.
namespace {

// Relative to the library folder, so the same path serves for the disk and both servers.
// DemoSeeder has to create files of these names, which initTestCase() checks.
const QString VIDEO = QStringLiteral("demo/video/demo-video.mp4");
const QString AUDIO = QStringLiteral("demo/audio/demo-audio.mp3");

// Returns the raw bytes from standard output. A program that is missing or fails shows up only as
// empty or short output, so callers have to judge the result by its size or content.
QByteArray ffmpeg(const QStringList &args)
{
    QProcess p;
    p.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error"} + args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// Peak signal-to-noise ratio in dB over the three colour channels; higher is closer. Both images
// must have the same size, as b is read at a's coordinates. If every channel is off by 4, the mean
// square error is 16 and the result about 36.1 dB; off by 5 gives about 34.2, below the 35 the
// test asks for.
double psnr(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int c : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(c) * c;
        }
    // Equal pictures have no error to divide by, so they get a fixed high value.
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Mean power in dB relative to 16-bit full scale: a constant 16384 is half of that and gives about
// -6. The small addend keeps the logarithm finite, so silence, or no samples at all, gives -120.
double levelDb(const qint16 *s, qsizetype n)
{
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return 10 * std::log10(sum / std::max<qsizetype>(1, n) / (32768.0 * 32768.0) + 1e-12);
}

QString binary(const char *relative)
{
    return QStringLiteral(KERLO_BINARY_DIR "/") + QLatin1String(relative);
}

// Reads the process's output until a line matches, for about 30 seconds at most. Lines before the
// match are consumed and lost. On a timeout or an early exit the returned match is empty, so
// callers test hasMatch().
QRegularExpressionMatch waitForLine(QProcess &process, const QRegularExpression &pattern)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        // Lines already buffered are taken first, since waitForReadyRead() waits for new data and
        // would overlook them. The short wait lets the loop notice a process that has ended.
        if (!process.canReadLine() && !process.waitForReadyRead(200)) {
            if (process.state() == QProcess::NotRunning)
                break;
            continue;
        }
        while (process.canReadLine()) {
            const QRegularExpressionMatch m = pattern.match(QString::fromUtf8(process.readLine()).trimmed());
            if (m.hasMatch())
                return m;
        }
    }
    return {};
}

// The picture ffmpeg decodes at the time, turned to RGB as the player turns it (its conversion
// differs from ffmpeg's default by rounding alone), so that the decode is what is compared.
QImage ffmpegPicture(const QString &file, double seconds, QSize size)
{
    const QByteArray raw =
        ffmpeg({"-ss", QString::number(seconds), "-i", file, "-frames:v", "1", "-sws_flags",
                "bicubic+accurate_rnd", "-f", "rawvideo", "-pix_fmt", "bgra", "-"});
    // Four bytes per pixel, without padding. ffmpeg is not told to scale, so a player picture of
    // another size than the video gives a null image here and fails the test.
    if (raw.size() != qsizetype(size.width()) * size.height() * 4)
        return {};
    // This QImage only borrows raw's memory; copy() gives the result its own before raw goes out
    // of scope.
    return QImage(reinterpret_cast<const uchar *>(raw.constData()), size.width(), size.height(),
                  QImage::Format_RGB32)
        .copy();
}

} // namespace

class TstDocumentPlayer : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it: a server still running is killed before its
    // settings and database are removed.
    QProcess m_web;
    QProcess m_streaming;
    QString m_webBase;
    QString m_rtmpBase;

    QString library() const { return m_dir.filePath(QStringLiteral("library")); }

    // The address of a library file as the app would open it from that place.
    QString address(const QString &from, const QString &relative) const
    {
        // Any other name means the plain file path. The "mp4:" prefix goes before the audio file
        // as well.
        if (from == QLatin1String("http"))
            return m_webBase + "library/" + relative;
        if (from == QLatin1String("rtmp"))
            return m_rtmpBase + "mp4:" + relative;
        return library() + '/' + relative;
    }

    static void addSources()
    {
        QTest::addColumn<QString>("from");
        for (const char *from : {"file", "http", "rtmp"})
            QTest::newRow(from) << QString::fromLatin1(from);
    }

private slots:
    void initTestCase()
    {
        QString error;
        // The library comes first because both servers are pointed at it when they start.
        QVERIFY2(DemoSeeder::makeLibraryFiles(library(), &error), qPrintable(error));
        QVERIFY(QFile::exists(library() + '/' + VIDEO) && QFile::exists(library() + '/' + AUDIO));
        const QString settings = m_dir.filePath(QStringLiteral("settings.ini"));
        QFile f(settings);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Port 0 lets the system pick a free port, so parallel runs do not collide; the real one
        // is read from each server's start-up line. The temporary stream flushes at the end of
        // this statement, before the file is closed and the servers read it.
        QTextStream(&f) << "[web]\naddress=127.0.0.1\naccountPort=0\nbroadcastPort=0\n"
                        << "database=" << m_dir.filePath("web.sqlite") << "\n"
                        << "documentLibrary=" << library() << "\n"
                        << "[streaming]\naddress=127.0.0.1\nport=0\n"
                        << "documentLibrary=" << library() << "\n";
        f.close();
        // Errors go straight to the test's own output, while standard output stays readable for
        // waitForLine().
        m_web.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_web.start(binary("server/web/broadcast-web-service"), {"--settings", settings});
        // Captures the port at the end of the broadcast address, not the account one, as the
        // library is fetched from there.
        const auto web = waitForLine(m_web, QRegularExpression("listening: account .* broadcast .*:(\\d+)"));
        QVERIFY2(web.hasMatch(), "the web service did not start");
        m_webBase = QStringLiteral("http://127.0.0.1:%1/").arg(web.captured(1));
        m_streaming.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_streaming.start(binary("server/streaming/broadcast-streaming-server"), {"--settings", settings});
        const auto rtmp = waitForLine(m_streaming, QRegularExpression("listening on .* port (\\d+)"));
        QVERIFY2(rtmp.hasMatch(), "the streaming server did not start");
        m_rtmpBase = QStringLiteral("rtmp://127.0.0.1:%1/cfx/st/").arg(rtmp.captured(1));
    }

    void cleanupTestCase()
    {
        // Each server gets five seconds to end by itself before it is killed.
        for (QProcess *p : {&m_streaming, &m_web}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
        }
    }

    void pictureSeekAndPauseMatchFfmpeg_data() { addSources(); }
    void pictureSeekAndPauseMatchFfmpeg()
    {
        QFETCH(QString, from);
        const QString file = library() + '/' + VIDEO;
        FfmpegMediaPlayer player;
        player.setAutoDisplayFirstFrame(false);
        QImage shown;
        int frames = 0;
        connect(&player, &MediaPlayer::frameReady, this, [&](const QImage &f) {
            shown = f;
            ++frames;
        });
        player.setSource(address(from, VIDEO));
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), MediaPlayerState::READY, 15000);
        QVERIFY2(std::abs(player.duration() - 6) < 0.2, qPrintable(QString::number(player.duration())));
        // Paused, a seek shows the picture there.
        for (double at : {3.0, 1.0, 4.2}) {
            // Cleared before each seek so that the wait below can only be met by a new picture.
            // The positions go both backwards and forwards.
            shown = QImage();
            player.seek(at);
            QTRY_VERIFY_WITH_TIMEOUT(!shown.isNull(), 15000);
            // The clock has to give the position asked for, not the time of the nearest picture.
            QCOMPARE(player.currentTime(), at);
            const QImage reference = ffmpegPicture(file, at, shown.size());
            QVERIFY(!reference.isNull());
            const double db = psnr(shown, reference);
            QVERIFY2(db >= 35, qPrintable(QString("at %1 s: PSNR %2 dB").arg(at).arg(db)));
        }
        // Playing, the pictures move on with the clock; paused, both stand.
        player.play();
        // Playing goes on from the last seek, 4.2 s, so this takes well under a second of playing
        // time.
        QTRY_VERIFY_WITH_TIMEOUT(player.currentTime() >= 4.9, 15000);
        QVERIFY(frames >= 5);
        player.pause();
        const double at = player.currentTime();
        const int framesAt = frames;
        QTest::qWait(400);
        QCOMPARE(player.currentTime(), at);
        QVERIFY(frames <= framesAt + 1); // one picture may have been on its way
        QVERIFY(player.loadedFraction() > 0);
        // The position read before a stop is kept by whoever read it; the stop goes back to 0.
        player.stop();
        QVERIFY(at > 4.9 && at < 6);
        QCOMPARE(player.currentTime(), 0.0);
        // Played to the end: "complete", and a play after it starts again at 0.
        QSignalSpy complete(&player, &MediaPlayer::complete);
        // Starting one second before the end keeps the wait short.
        player.seek(5.0);
        player.play();
        QVERIFY(complete.wait(15000));
        QCOMPARE(player.state(), MediaPlayerState::READY);
        // Counts only the second run. A position below 3 s afterwards shows that it started over
        // instead of staying at the end.
        frames = 0;
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(frames >= 3, 15000);
        QVERIFY(player.currentTime() < 3);
    }

    void soundLevelMatchesFfmpeg_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("file");
        for (const char *from : {"file", "http", "rtmp"})
            for (const QString &file : {VIDEO, AUDIO})
                QTest::addRow("%s %s", from, qPrintable(file.section('/', -1)))
                    << QString::fromLatin1(from) << file;
    }
    void soundLevelMatchesFfmpeg()
    {
        QFETCH(QString, from);
        QFETCH(QString, file);
        FfmpegMediaPlayer player;
        QVector<qint16> heard;
        // Sample i of a block plays at pts + i / 16000, so the block is cut to the part between 2
        // s and 3 s. A block of 1600 samples at 1.95 s gives from = 800 and to = 1600, its second
        // half. Blocks wholly outside the second leave an empty range.
        connect(&player, &FfmpegMediaPlayer::audioPlayed, this,
                [&heard](const QVector<qint16> &s, double pts) {
                    // One second from 2 s on.
                    const int from = std::max(0, int(std::lround((2.0 - pts) * 16000)));
                    const int to = std::min(int(s.size()), int(std::lround((3.0 - pts) * 16000)));
                    for (int i = from; i < to; ++i)
                        heard.append(s[i]);
                });
        player.setSource(address(from, file));
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), MediaPlayerState::READY, 15000);
        player.seek(2.0);
        player.play();
        // A full second is 16000 samples; 200 of them, 12.5 ms, may be lost at the edges.
        QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 15800, 15000);
        player.pause();
        const double at = player.currentTime();
        // The range is wide because the pause comes when the wait notices enough sound, not
        // exactly at 3 s.
        QVERIFY2(at > 2.5 && at < 4.5, qPrintable(QString::number(at)));
        QTest::qWait(300);
        QCOMPARE(player.currentTime(), at);
        // The same second in the same form as the player's samples: mono, 16 kHz, signed 16 bit.
        const QByteArray raw = ffmpeg({"-ss", "2", "-t", "1", "-i", library() + '/' + file, "-vn", "-ac", "1",
                                       "-ar", "16000", "-f", "s16le", "-"});
        const double ours = levelDb(heard.constData(), heard.size());
        // Two bytes make a sample. Empty ffmpeg output would count as -120 dB and so fail against
        // audible sound.
        const double theirs = levelDb(reinterpret_cast<const qint16 *>(raw.constData()), raw.size() / 2);
        // Levels are compared rather than samples, so a small shift in time between the two
        // decodes does not matter.
        QVERIFY2(std::abs(ours - theirs) <= 1,
                 qPrintable(QString("%1 dB against %2 dB").arg(ours).arg(theirs)));
        player.stop();
        QCOMPARE(player.currentTime(), 0.0);
        // A position that is not a number makes no seek.
        player.seek(std::nan(""));
        QCOMPARE(player.currentTime(), 0.0);
    }

    void missingFileIsAPlaybackError_data() { addSources(); }
    void missingFileIsAPlaybackError()
    {
        QFETCH(QString, from);
        FfmpegMediaPlayer player;
        player.setSource(address(from, QStringLiteral("demo/video/nothing.mp4")));
        // setSource() returns nothing to check here; the failure arrives later as a state, from
        // the servers as well as from the disk.
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), MediaPlayerState::PLAYBACK_ERROR, 15000);
    }
};

QTEST_MAIN(TstDocumentPlayer)
#include "tst_document_player.moc"
