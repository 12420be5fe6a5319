// Renders the meeting list and the meeting information pop-up offscreen at phone, 480-dpi phone
// and tablet sizes into <build>/screenshots/, one child process per device (the scale factor is
// fixed before the application exists).
#include "support/ScreenshotDevices.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/MeetingInfoPopUp.h"
#include "broadcaster/component/MeetingList.h"
#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/model/Host.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/DeviceProfile.h"

#include "broadcaster/model/MeetingListModel.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>

#include <QListView>
#include <QProcess>
#include <QTimeZone>

#include <cstdio>

namespace {
using Device = ScreenshotDevice;
const auto &kDevices = kScreenshotDevices;

const char *kLoginAnswer = R"({"name": "demo.host", "userId": 7, "bcMeetingList": [
  {"title": "Quarterly results for the northern region sales and support teams", "description":
   "Numbers, plans and questions from the teams; bring your own figures and a cup of coffee",
   "startTime": 1767866400000, "timeZone": "(UTC+01:00) Amsterdam, Berlin, Rome", "broadcastId": 1},
  {"title": "Open office hour", "description": "Ask anything", "broadcastId": 2},
  {"title": "Product launch rehearsal", "description": "Run-through with the candidates", "broadcastId": 3}]})";

void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool looksPainted(const QImage &image)
{
    // A rendered screen has more than a handful of colours.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return colours.size() > 20;
}

int renderOne(int argc, char **argv, const Device &device, const QString &dir)
{
    // Qt 6.4 does not scale painting below a pixel ratio of 1 (only the geometry), so a profile
    // under 240 dpi is rendered at layout size and reduced to the device's pixels afterwards.
    const DeviceProfile profile = *DeviceProfile::parse(QString::fromLatin1(device.spec));
    const bool reduce = profile.dpi < 240;
    if (reduce)
        DeviceProfile::setCurrent(profile);
    else
        DeviceProfile::applyBeforeApplication(argc, argv);
    QApplication app(argc, argv);
    AppFonts::registerFamilies();
    auto *config = new BroadcasterConfig;
    config->setDeviceType(QString::fromLatin1(device.deviceType));
    ApplicationCache::setConfiguration(config);
    ApplicationCache::setScaleFactor(device.scaleFactor);
    PopUpContainer::setFadeDurationForTest(0);
    MeetingInfoPopUp::setTimeZoneForTest(QTimeZone("Europe/Berlin"));

    Host *host = Host::fromLoginResponse(QJsonDocument::fromJson(kLoginAnswer).object(), &app);
    const QSize logical = DeviceProfile::current().logicalSize();
    const QSize pixels = DeviceProfile::current().pixelSize();
    QDir().mkpath(dir);

    QWidget screen;
    screen.resize(logical);
    QPalette dark = screen.palette();
    dark.setColor(QPalette::Window, QColor(0x1d, 0x2b, 0x38));
    screen.setPalette(dark);
    screen.setAutoFillBackground(true);
    screen.show();

    auto *list = new MeetingListPopUp(&screen, host);
    list->open(&screen, true);
    list->setGeometry(QRect(QPoint(0, 0), logical));
    list->meetingListPopup->meetingList->setCurrentIndex(list->meetingListPopup->model()->index(1));
    settle();
    auto shoot = [&] {
        const QImage shot = screen.grab().toImage();
        return reduce ? shot.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : shot;
    };
    const QImage listShot = shoot();
    listShot.save(dir + QStringLiteral("/meeting_list_%1.png").arg(QString::fromLatin1(device.name)));

    auto *info = new MeetingInfoPopUp(&screen);
    info->open(&screen, true);
    info->setGeometry(QRect(QPoint(0, 0), logical));
    info->setMeeting(host->meetingList()->at(0));
    settle();
    const QImage infoShot = shoot();
    infoShot.save(dir + QStringLiteral("/meeting_info_%1.png").arg(QString::fromLatin1(device.name)));

    bool ok = true;
    for (const QImage *shot : {&listShot, &infoShot}) {
        if (shot->size() != pixels || !looksPainted(*shot)) {
            std::fprintf(stderr, "%s: a shot is %dx%d or blank\n", device.name, shot->width(),
                         shot->height());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    // The folder is also taken from KERLO_SCREENSHOT_DIR.
    const QString dir = qEnvironmentVariableIsSet("KERLO_SCREENSHOT_DIR")
                            ? qEnvironmentVariable("KERLO_SCREENSHOT_DIR")
                            : QStringLiteral(KERLO_BINARY_DIR "/screenshots");
    return screenshotMain(argc, argv, dir, renderOne);
}
