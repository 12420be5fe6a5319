#include "platform/media/FfmpegMediaPlayer.h"
#include "web/core/DemoSeeder.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

QString findFile(const QString &dir, const QString &suffix)
{
    QDirIterator it(dir, {"*." + suffix}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

QByteArray ffmpeg(const QStringList &args)
{
    QProcess p;
    p.start("ffmpeg", QStringList{"-hide_banner", "-loglevel", "error"} + args);
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

double psnr(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int c : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += double(c) * c;
        }
    const double mse = sum / (3.0 * a.width() * a.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

double levelDb(const qint16 *s, qsizetype n)
{
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return 10 * std::log10(sum / std::max<qsizetype>(1, n) / (32768.0 * 32768.0) + 1e-12);
}

} // namespace

class TstDocumentPlayer : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_mp4, m_mp3;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(DemoSeeder::makeLibraryFiles(m_dir.path(), &error), qPrintable(error));
        m_mp4 = findFile(m_dir.path(), "mp4");
        m_mp3 = findFile(m_dir.path(), "mp3");
        QVERIFY(!m_mp4.isEmpty() && !m_mp3.isEmpty());
    }

    void pictureAtAKnownTimeMatchesFfmpeg()
    {
        FfmpegMediaPlayer player;
        player.setAutoDisplayFirstFrame(false);
        QImage shown;
        connect(&player, &MediaPlayer::frameReady, this, [&shown](const QImage &f) { shown = f; });
        player.setSource(m_mp4);
        QTRY_COMPARE(player.state(), MediaPlayerState::READY);
        QVERIFY(player.duration() > 5);
        player.seek(3.0); // paused: shows the picture there
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isNull(), 10000);
        QCOMPARE(player.currentTime(), 3.0);
        const QByteArray raw =
            ffmpeg({"-ss", "3", "-i", m_mp4, "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "bgra", "-"});
        QCOMPARE(raw.size(), qsizetype(shown.width()) * shown.height() * 4);
        const QImage reference(reinterpret_cast<const uchar *>(raw.constData()), shown.width(),
                               shown.height(), QImage::Format_RGB32);
        const double db = psnr(shown, reference);
        QVERIFY2(db >= 35, qPrintable(QString("PSNR %1 dB").arg(db)));
    }

    void soundLevelPauseAndStop()
    {
        FfmpegMediaPlayer player;
        QVector<qint16> heard;
        connect(&player, &FfmpegMediaPlayer::audioPlayed, this,
                [&heard](const QVector<qint16> &s, double pts) {
                    // One second from 2 s on.
                    const int from = std::max(0, int((2.0 - pts) * 16000));
                    const int to = std::min(int(s.size()), int((3.0 - pts) * 16000));
                    for (int i = from; i < to; ++i)
                        heard.append(s[i]);
                });
        player.setSource(m_mp3);
        QTRY_COMPARE(player.state(), MediaPlayerState::READY);
        player.seek(2.0);
        player.play();
        QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 15800, 10000);
        player.pause();
        const double at = player.currentTime();
        QVERIFY(at > 2.5 && at < 4.5);
        QTest::qWait(300);
        QCOMPARE(player.currentTime(), at); // paused: the position stands
        const QByteArray raw =
            ffmpeg({"-ss", "2", "-t", "1", "-i", m_mp3, "-ac", "1", "-ar", "16000", "-f", "s16le", "-"});
        const double ours = levelDb(heard.constData(), heard.size());
        const double theirs = levelDb(reinterpret_cast<const qint16 *>(raw.constData()), raw.size() / 2);
        QVERIFY2(std::abs(ours - theirs) <= 1,
                 qPrintable(QString("%1 dB against %2 dB").arg(ours).arg(theirs)));
        player.stop();
        QCOMPARE(player.currentTime(), 0.0);
        // A position that is not a number makes no seek.
        player.seek(std::nan(""));
        QCOMPARE(player.currentTime(), 0.0);
    }

    void missingFileIsAPlaybackError()
    {
        FfmpegMediaPlayer player;
        player.setSource(m_dir.path() + "/nothing.mp4");
        QTRY_COMPARE(player.state(), MediaPlayerState::PLAYBACK_ERROR);
    }
};

QTEST_MAIN(TstDocumentPlayer)
#include "tst_document_player.moc"
