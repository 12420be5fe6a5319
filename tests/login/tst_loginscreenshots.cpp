// Renders the login screen in participant and host mode (and the host's sign-in running), offscreen
// at phone, 480-dpi phone and tablet sizes, one child process per device.
#include "support/ScreenshotSession.h"

#include "broadcaster/android/views/LoginView.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MemoryCredentialStore.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/TextInput.h"

#include <QTemporaryDir>

namespace {

int renderOne(int argc, char **argv, const ScreenshotDevice &device, const QString &dir)
{
    ScreenshotSession session(argc, argv, device, dir);
    QTemporaryDir store;
    LocalStore::setFolderForTest(store.path());
    CredentialStore::setInstance(new MemoryCredentialStore);
    auto shoot = [&](QWidget &nav, const QString &screen) {
        const QImage shot = session.grab(nav, 100);
        session.expect(shot.size() == session.pixels(),
                       screen + QStringLiteral(" is not at the device's size"));
        session.save(shot, screen);
        session.checkLabels(nav, screen);
    };

    for (const bool host : {false, true}) {
        ViewNavigator nav;
        nav.resize(session.logical());
        auto *view = new LoginView;
        nav.pushView(view);
        nav.show();
        ScreenshotSession::settle(50);
        if (host) {
            view->hostButton->click();
            view->inviteLinkOrUser->setText(QStringLiteral("jane.presenter"));
            view->userNameOrPassword->setText(QStringLiteral("password"));
            view->saveCredential->setSelected(true);
        } else {
            view->userNameOrPassword->setText(QStringLiteral("Ann Lee"));
        }
        shoot(nav, host ? QStringLiteral("login_host") : QStringLiteral("login_participant"));
        if (host) {
            // A sign-in running: the dimmed screen with the busy indicator beside the caption.
            view->setEnabled(false);
            view->bi->show();
            view->bi->raise();
            shoot(nav, QStringLiteral("login_host_busy"));
        }
    }
    return session.exitCode();
}

} // namespace

int main(int argc, char **argv)
{
    return screenshotMain(argc, argv, renderOne);
}
