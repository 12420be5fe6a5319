#include "KerloBroadcasterAndroid.h"
#include "broadcaster/util/DeviceWindow.h"
#include "broadcaster/util/SplashPicture.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/process/TerminationSignals.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/LaunchChannel.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/TestControlChannel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSplashScreen>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {

int fail(const QString &message, int code)
{
    QTextStream(stderr) << "kerlo-broadcaster: " << message << Qt::endl;
    return code;
}

// A run of hours must not fill the disk: only the newest PNGs of a window stay.
constexpr int kKeptScreenshots = 20;

// --screenshot-dir: the window as PNG files, once after start-up or every --screenshot-interval seconds.
void startScreenshots(QWidget *window, const CommandLine &commandLine)
{
    const QString dir = commandLine.screenshotDir();
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return;
    auto *timer = new QTimer(window);
    const double interval = commandLine.screenshotInterval();
    timer->setInterval(interval > 0 ? qRound(interval * 1000) : 2000);
    timer->setSingleShot(interval <= 0);
    QObject::connect(timer, &QTimer::timeout, window, [window, dir, commandLine]() {
        static int count = 0;
        const auto name = [&commandLine](int n) {
            return QStringLiteral("%1-%2.png").arg(commandLine.instance()).arg(n, 4, 10, QLatin1Char('0'));
        };
        // Written whole or not at all, so a reader never sees half a file.
        QSaveFile file(QDir(dir).filePath(name(++count)));
        if (file.open(QIODevice::WriteOnly) && window->grab().save(&file, "PNG"))
            file.commit();
        if (count > kKeptScreenshots)
            QFile::remove(QDir(dir).filePath(name(count - kKeptScreenshots)));
    });
    timer->start();
}

} // namespace

int main(int argc, char *argv[])
{
    // The emulated device's density scales the whole UI: it must be set before the application exists.
    DeviceProfile::applyBeforeApplication(argc, argv);
    const bool downscaled = DeviceWindow::prepareBeforeApplication();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kerlo"));
    QCoreApplication::setApplicationName(QStringLiteral("kerlo-broadcaster"));

    const CommandLine &commandLine = CommandLine::current();
    if (!commandLine.isValid())
        return fail(commandLine.errorString(), 2);
    if (!commandLine.settingsFile().isEmpty()) {
        QString error;
        if (!AppSettings::loadFile(commandLine.settingsFile(), &error))
            return fail(error, 2);
    }

    // Synthetic cameras and microphone for machines without devices: --cameras over the settings.
    Camera::configureSynthetic(
        !commandLine.cameras().isEmpty()
            ? commandLine.cameras()
            : AppSettings::value(QStringLiteral("media/cameras"), QString()).toString());
    Microphone::configureSynthetic(
        AppSettings::value(QStringLiteral("media/microphone"), QString()).toString());

    // A second start of the same instance hands its link to the running one and ends.
    LaunchChannel channel(commandLine.instance());
    switch (channel.start(commandLine.invocationArguments())) {
    case LaunchChannel::Forwarded:
        return 0;
    case LaunchChannel::Failed:
        return fail(channel.errorString(), 1);
    case LaunchChannel::Listening:
        break;
    }
    // SIGTERM and SIGINT end the event loop, not the process.
    TerminationSignals::install();
    MobileRuntime::instance()->postInvocation(commandLine.invocationArguments());

    auto splash =
        std::make_unique<QSplashScreen>(SplashPicture::render(DeviceProfile::current(), downscaled));
    splash->show();
    QCoreApplication::processEvents();

    auto *application = new KerloBroadcasterAndroid;
    std::unique_ptr<QWidget> window;
    if (downscaled) {
        window = std::make_unique<DeviceWindow>(application, DeviceProfile::current());
    } else {
        window.reset(application);
        application->setFixedSize(DeviceProfile::current().logicalSize());
    }
    window->show();
    splash->finish(window.get());
    // Its screen-sized picture would otherwise stay in memory for the whole run.
    splash.reset();
    // Hiding or minimising the desktop window is what suspends the app.
    MobileRuntime::instance()->watchWindow(window.get());
    startScreenshots(window.get(), commandLine);
    TestControlChannel control(window.get());
    if (!commandLine.testControl().isEmpty() && !control.listen(commandLine.testControl()))
        return fail(control.errorString(), 1);
    return app.exec();
}
