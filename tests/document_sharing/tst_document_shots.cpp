/*
 * Renders the document list, the slide show and the media player for three device profiles and
 * writes each view to a PNG; no pixels are compared, so a test failure means a view did not load
 * or a file could not be written. Slides and the asset list come from a local HTTP server, and
 * media comes from a fake player whose clock and frames the test sets by hand. The device type,
 * user role, asset address and scale factor are process-wide state, so each pass sets them before
 * it builds a context or widget. Three devices with seven views each give 21 files.
 */
#include "support/ScreenshotDevices.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/DocumentListPopup.h"
#include "broadcaster/component/SlideShowPanel.h"
#include "broadcaster/component/VideoPlayPanel.h"
#include "broadcaster/component/asset/AssetVideoPlayer.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/FakeMediaPlayer.h"
#include "platform/ui/PopUpContainer.h"
#include "support/TestHttpServer.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

struct Device
{
    const char *name;
    QString type;
    double scale;
    QSize size;
};

// Sizes are final pixels with the scale already applied: 720x1200 at 1.5 is the same 480x800
// layout as the first phone. The name becomes the end of each file name, so it must be unique or a
// later device overwrites an earlier one's pictures.
const Device kDevices[] = {
    {"phone", AppConstants::DEVICE_TYPE_PHONE, 1, {480, 800}},
    {"phone480", AppConstants::DEVICE_TYPE_PHONE, 1.5, {720, 1200}},
    {"tablet", AppConstants::DEVICE_TYPE_TABLET, 1, {1280, 800}},
};

// Returns encoded bytes rather than an image because the slide is served over HTTP and passes
// through the panel's own loading.
QByteArray slidePng()
{
    QImage image(1024, 768, QImage::Format_RGB32);
    image.fill(QColor(0xf4, 0xf6, 0xf8));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, 1024, 150), QColor(0x1d, 0x33, 0x48));
    p.setPen(Qt::white);
    p.setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, 64));
    p.drawText(QRect(60, 0, 900, 150), Qt::AlignVCenter, "Quarterly review");
    p.setPen(QColor(0x33, 0x33, 0x33));
    p.setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, 40));
    const char *lines[] = {"Audience grew 24 %", "Two new regions", "Next steps"};
    // Baselines fall at y = 260, 370 and 480, below the 150-pixel title band.
    for (int i = 0; i < 3; ++i)
        p.drawText(QPoint(100, 260 + i * 110), QString::fromUtf8("\u2022  ") + lines[i]);
    // Painting has to be finished before the image is encoded below.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A new QImage holds uninitialised pixels, so the gradient must cover the whole rectangle before
// the disc is blended over it.
QImage videoFrame()
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 320, 240);
    g.setColorAt(0, QColor(0x2e, 0x4a, 0x63));
    g.setColorAt(1, QColor(0x8f, 0xb5, 0xd3));
    p.fillRect(image.rect(), g);
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(160, 120), 50, 50);
    return image;
}

} // namespace

class TstDocumentShots : public QObject
{
    Q_OBJECT
private:
    QString m_dir;
    // A failed QVERIFY returns from this helper only, so the caller carries on with its remaining
    // shots while the test is still marked as failed.
    void save(QWidget *w, const QString &name) { QVERIFY(w->grab().save(m_dir + "/" + name + ".png")); }

private slots:
    void initTestCase()
    {
        AppFonts::registerFamilies();
        // shots() dereferences the configuration without a check, so one must exist by then; one
        // that is already set is kept.
        if (!ApplicationCache::configuration())
            ApplicationCache::setConfiguration(new BroadcasterConfig);
        PopUpContainer::setFadeDurationForTest(0);
        m_dir = screenshotDir();
        // Saving a picture does not create folders, so the path must exist first; mkpath also
        // succeeds when it already does.
        QDir().mkpath(m_dir);
    }

    void shots()
    {
        TestHttpServer server;
        QVERIFY(server.listen());
        server.answer("/slide1.png", {200, slidePng()});
        server.answer("/api/assets/T",
                      {200, "[{\"label\":\"Quarterly review\",\"type\":\"application/vnd.ms-powerpoint\"},"
                            "{\"label\":\"Budget 2027\",\"type\":\"application/vnd.ms-excel\"},"
                            "{\"label\":\"Contract draft\",\"type\":\"application/pdf\"},"
                            "{\"label\":\"Team photo\",\"type\":\"image/jpeg\"},"
                            "{\"label\":\"Product tour\",\"type\":\"video/mp4\"},"
                            "{\"label\":\"Welcome message\",\"type\":\"audio/mpeg\"}]"});
        for (const Device &d : kDevices) {
            BroadcasterConfig *config = ApplicationCache::configuration();
            config->setDeviceType(d.type);
            config->setUserType(AppConstants::ROLE_TYPE_HOST);
            config->assetUrl = server.baseUrl() + "/api/assets/T";
            ApplicationCache::setScaleFactor(d.scale);
            // Built only after the type, role, address and scale above are set, since it is made
            // from that shared state.
            MeetingContext host = MeetingContext::fromApplicationCache();
            // Swallows the host's calls: nothing is sent and the result handler is never run.
            host.caller = [](const QString &, const QVariantList &, MeetingContext::ResultHandler) {};
            const QString dev = QString::fromLatin1(d.name);

            {
                QWidget stage;
                stage.setAutoFillBackground(true);
                stage.setPalette(QColor(0x1b, 0x2a, 0x3a));
                stage.resize(d.size);
                stage.show();
                auto *popUp = new DocumentListPopup;
                // On the tablet the list is a centred window: 1280x800 gives x 256, y 40, width
                // 768 and height 720. On phones it fills the stage.
                if (d.type == AppConstants::DEVICE_TYPE_TABLET)
                    popUp->setGeometry(qRound(d.size.width() * 0.2), qRound(d.size.height() * 0.05),
                                       qRound(d.size.width() * 0.6), qRound(d.size.height() * 0.9));
                else
                    popUp->setGeometry(QRect(QPoint(), d.size));
                popUp->open(&stage);
                // Loading is asynchronous, so this runs the event loop until the list is in; the
                // short wait after it lets pending layout and paint events through before the
                // grab.
                QTRY_VERIFY(popUp->isLoaded());
                QTest::qWait(50);
                save(&stage, "document_list_" + dev);
                delete popUp;
            }
            for (const bool hosting : {true, false}) {
                QWidget stage;
                // Multiplying before dividing keeps the integer result exact: 800 gives 480 and
                // 1200 gives 720.
                stage.resize(d.size.width(), d.size.height() * 3 / 5);
                auto *show = new SlideShowPanel(host, &stage);
                show->setGeometry(stage.rect());
                stage.show();
                if (hosting)
                    show->initHostView({server.baseUrl() + "/slide1.png", server.baseUrl() + "/slide1.png"});
                else
                    show->displayDoc(server.baseUrl() + "/slide1.png", 1);
                QTRY_VERIFY(!show->shownImage().isNull());
                QTest::qWait(50);
                save(&stage, QString("slideshow_%1_%2").arg(hosting ? "host" : "viewer", dev));
            }
            // Must be in place before the panels below are used: the static_casts to
            // FakeMediaPlayer are unchecked and hold only because this factory makes the players.
            AssetVideoPlayer::setPlayerFactory(
                [](QObject *parent) { return new FakeMediaPlayer(nullptr, parent); });
            for (const bool video : {true, false}) {
                QWidget stage;
                stage.setAutoFillBackground(true);
                stage.setPalette(QColor(Qt::black));
                stage.resize(d.size.width(), d.size.height() * 3 / 5);
                auto *panel = new VideoPlayPanel(host, &stage);
                panel->setGeometry(stage.rect());
                stage.show();
                panel->initHostView(video ? "rtmp://127.0.0.1/cfx/st/mp4:demo/clip.mp4"
                                          : "http://127.0.0.1/library/demo/song.mp3");
                auto *fake = static_cast<FakeMediaPlayer *>(panel->player()->mediaPlayer());
                fake->setDurationForTest(6);
                fake->setStateForTest(MediaPlayerState::READY);
                panel->player()->play();
                // 2.4 of 6 seconds puts playback at 40 %. The signal sent below carries the same
                // value, so code that reads the player and code that listens to it agree.
                fake->setTimeForTest(2.4);
                // Audio gets no frame, so its shot shows the panel without a picture.
                if (video)
                    emit fake->frameReady(videoFrame());
                emit fake->currentTimeChanged(2.4);
                QTest::qWait(50);
                save(&stage, QString("%1_player_%2").arg(video ? "video" : "audio", dev));
            }
            // A viewer's player, normal and full screen.
            for (const bool full : {false, true}) {
                BroadcasterConfig *config = ApplicationCache::configuration();
                // The role changes before the viewer context is built from the shared
                // configuration, and goes back to host at the end of the pass.
                config->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
                MeetingContext viewer = MeetingContext::fromApplicationCache();
                QWidget stage;
                stage.setAutoFillBackground(true);
                stage.setPalette(QColor(Qt::black));
                stage.resize(d.size.width(), d.size.height() * 3 / 5);
                auto *panel = new VideoPlayPanel(viewer, &stage);
                panel->setGeometry(stage.rect());
                stage.show();
                panel->displayDoc("rtmp://127.0.0.1/cfx/st/mp4:demo/clip.mp4", false, 40);
                auto *fake = static_cast<FakeMediaPlayer *>(panel->player()->mediaPlayer());
                fake->setDurationForTest(95);
                // The state is set directly, with no play() call as in the host's case; 42.7 of 95
                // seconds is about 45 % through.
                fake->setStateForTest(MediaPlayerState::PLAYING);
                fake->setTimeForTest(42.7);
                emit fake->frameReady(videoFrame());
                emit fake->currentTimeChanged(42.7);
                if (full)
                    panel->player()->setFullScreen(true);
                QTest::qWait(50);
                save(&stage, QString("video_viewer%1_%2").arg(full ? "_fullscreen" : "", dev));
                config->setUserType(AppConstants::ROLE_TYPE_HOST);
            }
            // An empty factory removes the fake one; the next device installs it again.
            AssetVideoPlayer::setPlayerFactory({});
        }
        // Leaves the shared factor at 1 whichever device comes last in the table.
        ApplicationCache::setScaleFactor(1);
    }
};

QTEST_MAIN(TstDocumentShots)
#include "tst_document_shots.moc"
