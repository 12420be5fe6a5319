#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/android/views/MeetingPlaceholderView.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MemoryCredentialStore.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewNavigator.h"

#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

// Renders the login screen at each device profile for a person to look at: a child process per
// profile, since the scale factor must be set before the application exists.
namespace {
struct Shot
{
    const char *name;
    const char *device;
    const char *deviceType;
    double scaleFactor;
};
const Shot kShots[] = {
    {"phone", "phone", "phone", 1.0},
    {"tablet", "tablet", "tablet", 1.0},
    {"phone480", "960x1600@480", "phone", 1.5},
};

QString shotDir()
{
    const QString dir = qEnvironmentVariable("KERLO_SCREENSHOT_DIR");
    return dir.isEmpty() ? QStringLiteral(KERLO_BINARY_DIR "/screenshots") : dir;
}

// Drawn at the device's own pixels.
bool render(QWidget &nav, const QString &file)
{
    const qreal ratio = nav.devicePixelRatioF();
    QImage img(QSize(qRound(nav.width() * ratio), qRound(nav.height() * ratio)), QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter painter(&img);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(ratio, ratio);
        nav.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return img.save(file);
}

int renderChild(int argc, char **argv, const Shot &shot)
{
    DeviceProfile::applyBeforeApplication(argc, argv);
    QApplication app(argc, argv);
    Skin::setDefaultFadeDuration(0);
    ViewNavigator::setTransitionDurationForTest(0);
    QTemporaryDir dir;
    LocalStore::setFolderForTest(dir.path());
    CredentialStore::setInstance(new MemoryCredentialStore);
    auto *config = new BroadcasterConfig;
    config->setDeviceType(QString::fromLatin1(shot.deviceType));
    ApplicationCache::setConfiguration(config);
    ApplicationCache::setScaleFactor(shot.scaleFactor);
    QDir().mkpath(shotDir());

    for (const bool host : {false, true}) {
        ViewNavigator nav;
        nav.resize(DeviceProfile::current().logicalSize());
        auto *view = new LoginView;
        nav.pushView(view);
        nav.show();
        QTest::qWait(50);
        if (host) {
            view->hostButton->click();
            view->inviteLinkOrUser->setText(QStringLiteral("jane.presenter"));
            view->userNameOrPassword->setText(QStringLiteral("password"));
            view->saveCredential->setSelected(true);
        } else {
            view->userNameOrPassword->setText(QStringLiteral("Ann Lee"));
        }
        QTest::qWait(50);
        const QString file = QStringLiteral("%1/login_%2_%3.png")
                                 .arg(shotDir(), QString::fromLatin1(shot.name),
                                      host ? QStringLiteral("host") : QStringLiteral("participant"));
        if (!render(nav, file))
            return 2;
        if (host) {
            // A sign-in running: the dimmed screen with the busy indicator beside the caption.
            view->setEnabled(false);
            view->bi->show();
            view->bi->raise();
            QTest::qWait(50);
            if (!render(nav, QStringLiteral("%1/login_%2_host_busy.png")
                                 .arg(shotDir(), QString::fromLatin1(shot.name))))
                return 2;
        }
    }
    // The in-meeting screen that a successful join shows until the video screens exist.
    {
        config->broadcastTitle = QStringLiteral("Quarterly results");
        config->userName = QStringLiteral("Ann Lee");
        ViewNavigator nav;
        nav.resize(DeviceProfile::current().logicalSize());
        nav.pushView(new MeetingPlaceholderView);
        nav.show();
        QTest::qWait(50);
        if (!render(nav, QStringLiteral("%1/meeting_placeholder_%2.png")
                             .arg(shotDir(), QString::fromLatin1(shot.name))))
            return 2;
    }
    return 0;
}
} // namespace

class tst_LoginScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void rendersEveryProfile()
    {
        for (const Shot &shot : kShots) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("KERLO_SHOT"), QString::fromLatin1(shot.name));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--device"), QString::fromLatin1(shot.device)});
            QVERIFY(child.waitForFinished(60000));
            QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
            const DeviceProfile profile = *DeviceProfile::parse(QString::fromLatin1(shot.device));
            QVERIFY(
                !QImage(QStringLiteral("%1/meeting_placeholder_%2.png").arg(shotDir(), shot.name)).isNull());
            for (const char *mode : {"participant", "host"}) {
                const QImage img(QStringLiteral("%1/login_%2_%3.png").arg(shotDir(), shot.name, mode));
                QVERIFY2(!img.isNull(), shot.name);
                QCOMPARE(img.size(), profile.pixelSize());
            }
        }
    }
};

int main(int argc, char **argv)
{
    const QByteArray which = qgetenv("KERLO_SHOT");
    for (const Shot &shot : kShots)
        if (which == shot.name)
            return renderChild(argc, argv, shot);
    QApplication app(argc, argv);
    tst_LoginScreenshots test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_loginscreenshots.moc"
