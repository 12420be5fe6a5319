// Writes PNGs of the message pop-up, with and without Cancel, over the first view of the app, at
// the pixel size of the device given with --device. Used by scripts/screenshots.
#include "KerloBroadcasterAndroid.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/DeviceWindow.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/LocalStore.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/ViewNavigator.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

void settle(int ms = 150)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char *argv[])
{
    DeviceProfile::applyBeforeApplication(argc, argv);
    const bool downscaled = DeviceWindow::prepareBeforeApplication();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("device"), QStringLiteral("Device profile."), QStringLiteral("spec")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Folder of the PNGs."), QStringLiteral("dir")});
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    if (out.isEmpty() || !QDir().mkpath(out)) {
        QTextStream(stderr) << "shell_screenshots: --out DIR is needed" << Qt::endl;
        return 2;
    }
    const DeviceProfile profile = DeviceProfile::current();
    const QString name = parser.value(QStringLiteral("device"));

    // A version service that asks for no update, and a throw-away local store.
    TestHttpServer versionService;
    versionService.setAnswer(200, "0.0.1");
    if (!versionService.listen())
        return 1;
    AppSettings::setForTest(QStringLiteral("endpoints/minimumAPKVersionUrl"),
                            versionService.baseUrl() + "/v");
    QTemporaryDir store;
    LocalStore::setFolderForTest(store.path());
    PopUpContainer::setFadeDurationForTest(0);
    ViewNavigator::setTransitionDurationForTest(0);

    auto *application = new KerloBroadcasterAndroid;
    std::unique_ptr<QWidget> window;
    if (downscaled) {
        window = std::make_unique<DeviceWindow>(application, profile);
    } else {
        window.reset(application);
        application->setFixedSize(profile.logicalSize());
    }
    window->show();
    settle(400);

    const auto shoot = [&](const QString &file) {
        settle();
        const QImage image = window->grab().toImage();
        if (image.size() != QSize(profile.width, profile.height) || !image.save(QDir(out).filePath(file)))
            return false;
        QTextStream(stdout) << QDir(out).filePath(file) << Qt::endl;
        return true;
    };

    bool ok = shoot(name + QStringLiteral("-login.png"));
    const struct
    {
        QString message;
        bool cancel;
        QString file;
    } shots[] = {{QStringLiteral("Error to check version!"), false, name + QStringLiteral("-popup.png")},
                 {QStringLiteral("Do you want to exit?"), true, name + QStringLiteral("-popup-cancel.png")}};
    for (const auto &shot : shots) {
        auto *popUp = new MobilePopUp;
        popUp->setMessage(shot.message);
        AppUtil::centerMobilePopup(popUp, application);
        popUp->open(application, true);
        popUp->setIncludeCancel(shot.cancel);
        ok = shoot(shot.file) && ok;
        popUp->close();
        settle();
        delete popUp;
    }
    return ok ? 0 : 1;
}
