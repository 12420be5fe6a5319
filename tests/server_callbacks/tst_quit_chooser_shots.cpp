// Renders the host's quit chooser over an in-meeting screen, and the message a refused
// termination leaves, at phone, 480-dpi phone and tablet sizes: quit_chooser_<size>.png and
// quit_refused_<size>.png, one child process per device.
#include "support/ScreenshotSession.h"

#include "broadcaster/android/views/CommonViewTemplate.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/PhoneHostQuitList.h"
#include "broadcaster/skin/CustomActionBarSkin.h"
#include "broadcaster/util/AppUtil.h"

#include <QPainter>

namespace {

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
    ScreenshotSession session(argc, argv, device, dir);
    session.config->setUserType(1);
    session.config->broadcastTitle =
        QStringLiteral("Quarterly review with the regional sales teams and partners");

    ViewNavigator nav;
    CustomActionBarSkin::dress(nav.actionBar()); // as the app dresses its bar
    nav.resize(session.logical());
    auto *screen = new GroundScreen;
    // Tablet screens have no action bar.
    screen->setActionBarVisible(!session.tablet());
    nav.pushView(screen, {}, NoTransition);
    nav.show();
    ScreenshotSession::settle(100);

    auto *chooser = new PhoneHostQuitList(&nav, screen);
    chooser->openPopup();
    session.expect(chooser->geometry() == QRect(QPoint(0, 0), screen->size()), "chooser not the view's size");
    session.save(nav, QStringLiteral("quit_chooser"));
    chooser->close();
    ScreenshotSession::settle(50);

    auto *refused = new MobilePopUp;
    refused->setMessage(QStringLiteral("Could not terminate the broadcast! The meeting goes on."));
    AppUtil::centerMobilePopup(refused, &nav);
    refused->open(&nav, true);
    session.save(nav, QStringLiteral("quit_refused"));
    return session.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    return screenshotMain(argc, argv, renderOne);
}
