// Renders the host's quit chooser over an in-meeting screen, and the message a refused
// termination leaves, offscreen at phone, 480-dpi phone and tablet sizes into
// <build>/screenshots/ (or --out DIR), one child process per device.
#include "support/ScreenshotDevices.h"

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/CommonViewTemplate.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/PhoneHostQuitList.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/Skin.h"
#include "platform/ui/ViewNavigator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A meeting screen's frame with the dark ground the video screens stand on.
class GroundScreen : public CommonViewTemplate
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x2a, 0x33, 0x3d));
        g.setColorAt(1, QColor(0x14, 0x19, 0x1f));
        p.fillRect(rect(), g);
    }
};

int renderOne(int argc, char **argv, const ScreenshotDevice &device, const QString &dir)
{
    const DeviceProfile profile = *DeviceProfile::parse(QString::fromLatin1(device.spec));
    // Qt 6.4 does not paint below a pixel ratio of 1: such a profile is drawn at layout size and
    // reduced to the device's pixels afterwards.
    const bool reduce = profile.dpi < 240;
    if (reduce)
        DeviceProfile::setCurrent(profile);
    else
        DeviceProfile::applyBeforeApplication(argc, argv);
    QApplication app(argc, argv);
    AppFonts::registerFamilies();
    Skin::setDefaultFadeDuration(0);
    PopUpContainer::setFadeDurationForTest(0);
    ViewNavigator::setTransitionDurationForTest(0);
    QDir().mkpath(dir);
    auto *config = new BroadcasterConfig;
    config->setDeviceType(QString::fromLatin1(device.deviceType));
    config->setUserType(1);
    config->broadcastTitle = QStringLiteral("Quarterly review with the regional sales teams and partners");
    ApplicationCache::setConfiguration(config);
    ApplicationCache::setScaleFactor(device.scaleFactor);
    const QSize logical = DeviceProfile::current().logicalSize();
    const qreal shrink = reduce ? qreal(profile.width) / logical.width() : 1.0;

    bool ok = true;
    ViewNavigator nav;
    nav.resize(logical);
    auto *screen = new GroundScreen;
    screen->setActionBarVisible(QLatin1String(device.deviceType) != QLatin1String("tablet"));
    nav.pushView(screen, {}, NoTransition);
    nav.show();
    settle(100);
    auto shoot = [&](const QString &what) {
        settle();
        QImage shot = nav.grab().toImage();
        if (reduce)
            shot = shot.scaled((QSizeF(shot.size()) * shrink).toSize(), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
        const QString file = dir + QStringLiteral("/%1_%2.png").arg(what, QString::fromLatin1(device.name));
        if (shot.isNull() || !shot.save(file)) {
            std::fprintf(stderr, "%s: %s not written\n", device.name, qPrintable(what));
            ok = false;
        }
    };

    auto *chooser = new PhoneHostQuitList(&nav, screen);
    chooser->openPopup();
    shoot(QStringLiteral("quit_chooser"));
    chooser->close();
    settle(50);

    auto *refused = new MobilePopUp;
    refused->setMessage(QStringLiteral("Could not terminate the broadcast! The meeting goes on."));
    AppUtil::centerMobilePopup(refused, &nav);
    refused->open(&nav, true);
    shoot(QStringLiteral("quit_refused"));
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    return screenshotMain(argc, argv, QStringLiteral(KERLO_BINARY_DIR "/screenshots"), renderOne);
}
