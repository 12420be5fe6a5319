// Writes PNGs of the app's first view and of the message pop-up over it, with and without Cancel, at
// phone, 480-dpi phone and tablet sizes, the app's own window in a child process per device.
#include "KerloBroadcasterAndroid.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/DeviceWindow.h"
#include "broadcaster/util/SplashPicture.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/LocalStore.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/ViewNavigator.h"
#include "support/LabelFit.h"
#include "support/ScreenshotDevices.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

// Spins the event loop until at least ms milliseconds have passed, even when nothing is pending,
// so timers, network replies and repaints get their turn before a shot. Each inner call handles
// events for about 20 ms at most.
void settle(int ms = 150)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

static int renderOne(int argc, char **argv, const ScreenshotDevice &device, const QString &out)
{
    DeviceProfile::applyBeforeApplication(argc, argv);
    const bool downscaled = DeviceWindow::prepareBeforeApplication();
    QApplication app(argc, argv);
    if (!QDir().mkpath(out))
        return 2;
    const DeviceProfile profile = DeviceProfile::current();

    // A version service that asks for no update, and a throw-away local store.
    TestHttpServer versionService;
    versionService.setAnswer(200, "0.0.1");
    if (!versionService.listen())
        return 1;
    // The port is known only after listen, and both the address and the store must be in place
    // before the application object is created below.
    AppSettings::setForTest(QStringLiteral("endpoints/minimumAPKVersionUrl"),
                            versionService.baseUrl() + "/v");
    QTemporaryDir store;
    LocalStore::setFolderForTest(store.path());
    PopUpContainer::setFadeDurationForTest(0);
    ViewNavigator::setTransitionDurationForTest(0);

    // window is declared after the server, the store and app, so it is destroyed first, while they
    // still exist. In the plain branch it owns the application directly.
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

    // Each shot also checks that every label and button shows its whole text (LabelFit.h).
    const auto shoot = [&](const QString &screen, QWidget *popUp = nullptr) {
        settle();
        const QImage image = window->grab().toImage();
        const QString file = screenshotFile(screen, device, out);
        // image.size() counts device pixels, so a 480x800 profile needs exactly 480x800 whatever
        // its logical size. A wrong size stops the condition before save, so no file is written
        // and the message is the same as for a failed save.
        if (image.size() != QSize(profile.width, profile.height) || !image.save(file)) {
            QTextStream(stderr) << file << " not written" << Qt::endl;
            return false;
        }
        QStringList faults = LabelFit::faults(application);
        // A pop-up inside the application's widget tree is covered by the check above; only one
        // outside it is checked on its own, so no fault is listed twice.
        if (popUp && !application->isAncestorOf(popUp))
            faults += LabelFit::faults(popUp);
        for (const QString &f : faults)
            QTextStream(stderr) << device.name << ": " << screen << ": text does not fit: " << f << Qt::endl;
        return faults.isEmpty();
    };

    // The splash as main shows it before the window.
    bool ok = SplashPicture::render(profile, downscaled)
                  .save(screenshotFile(QStringLiteral("splash"), device, out));
    // The call stands left of && so that the shot is taken even after an earlier failure: one bad
    // picture fails the run but does not stop the others.
    ok = shoot(QStringLiteral("app_start")) && ok;
    const struct
    {
        QString message;
        bool cancel;
        QString file;
    } shots[] = {{QStringLiteral("Error to check version!"), false, QStringLiteral("message_popup")},
                 {QStringLiteral("Do you want to exit?"), true, QStringLiteral("message_popup_cancel")}};
    for (const auto &shot : shots) {
        auto *popUp = new MobilePopUp;
        popUp->setMessage(shot.message);
        AppUtil::centerMobilePopup(popUp, application);
        popUp->open(application, true);
        popUp->setIncludeCancel(shot.cancel);
        ok = shoot(shot.file, popUp) && ok;
        popUp->close();
        // Lets events raised by closing run while the pop-up still exists.
        settle();
        delete popUp;
    }
    return ok ? 0 : 1;
}

int main(int argc, char *argv[])
{
    return screenshotMain(argc, argv, renderOne);
}
