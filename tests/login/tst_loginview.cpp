/*
 * Drives LoginView through clicks, key presses and direct calls, then checks what reaches the
 * configuration, the launch link, the credential stores and the stage. init() builds new
 * application state and starts counting LOGIN events and exit requests; those two counts show
 * whether a join or a Back press had its effect. Device type, launch link and saved credentials
 * are set up before the view is created or switched to host mode, since that is when it reads
 * them. Reads and writes of the password store finish later, so the tests wait on a signal or poll
 * for the result.
 */
#include <QtTest>

#include "support/AppTestState.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/LoginEvent.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MemoryCredentialStore.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/ButtonSkinBase.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/KeyboardUiEvent.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewNavigator.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

// Qt Test calls init() and cleanup() around each test function, and around each row of a
// data-driven one. The members below therefore hold values for a single run only.
class tst_LoginView : public QObject
{
    Q_OBJECT
private:
    // Owns the application state behind the static ApplicationCache calls. It is replaced in
    // init() and dropped in cleanup(), so nothing taken from it may be kept between tests.
    std::unique_ptr<AppTestState> m_state;
    // Borrowed from m_state, so it must not be deleted here.
    MemoryCredentialStore *m_store = nullptr;
    // Number of LOGIN events seen on the stage, which is the tests' evidence that a join went
    // through.
    int m_logins = 0;
    int m_loginListener = -1;
    // Created in init() and deleted in cleanup(); its size is the number of exit requests in the
    // current test.
    QSignalSpy *m_exits = nullptr;

    BroadcasterConfig *config() { return ApplicationCache::configuration(); }

    // Presses the Back key as the hardware keys deliver it; true when nothing consumed it.
    static bool pressBack()
    {
        // The event goes straight to the stage, so the view needs neither focus nor to be shown. A
        // press that the view handled reads as !pressBack() in the tests.
        KeyboardUiEvent e(KeyboardUiEvent::KEY_DOWN, Qt::Key_Back);
        return EventDispatcher::dispatchEvent(EventDispatcher::stage(), e);
    }

    // Searches all widgets of the application, so a pop-up is found whoever its parent is. Closed
    // ones that still exist are left out. The order of allWidgets() is not defined, so take
    // first() only after checking that the size is 1.
    static QList<MobilePopUp *> openPopUps()
    {
        QList<MobilePopUp *> list;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *p = qobject_cast<MobilePopUp *>(w); p && p->isOpen())
                list << p;
        return list;
    }

    // Sends real key events to the inner text widget, so the field reacts as it does to a user.
    // The old text is cleared first; an empty string therefore just empties the field.
    void typeInto(TextInput *input, const QString &text)
    {
        input->textDisplay()->clear();
        QTest::keyClicks(input->textDisplay(), text);
    }

private slots:
    void init()
    {
        // The state comes first, because the configuration and the credential store used below are
        // reached through it.
        m_state = std::make_unique<AppTestState>();
        ApplicationCache::setConfiguration(new BroadcasterConfig);
        // A loopback base address, so a request built on it stays on this machine.
        // typedLinkIsStoredAtJoin() expects this exact text with the token appended.
        config()->productionAPIUrl = QStringLiteral("http://127.0.0.1:9/API/broadcast/");
        m_store = m_state->credentials();
        m_logins = 0;
        m_loginListener = EventDispatcher::addEventListener(EventDispatcher::stage(), LoginEvent::LOGIN,
                                                            [this](UiEvent &) { ++m_logins; });
        m_exits = new QSignalSpy(MobileRuntime::instance(), &MobileRuntime::exitRequested);
    }

    void cleanup()
    {
        // A test may end with its pop-up still open, as aFailingStoreIsShown() does. One that
        // outlived its view would be counted by the next test. The loop runs over a returned copy
        // of the list, so deleting does not disturb it.
        for (MobilePopUp *p : openPopUps())
            delete p;
        delete m_exits;
        m_state.reset();
    }

    // The layout: the logo stays put between the modes, the three forms are one width, and the
    // busy indicator turns clear of the join button's caption.
    void layoutKeepsItsPlaceBetweenModes_data()
    {
        // The second row changes only the scale factor and the third the device type and window
        // size. The font check below then expects 22, 33 and 24 pixels.
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<double>("scaleFactor");
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << AppConstants::DEVICE_TYPE_PHONE << 1.0 << QSize(480, 800);
        QTest::newRow("480 dpi phone") << AppConstants::DEVICE_TYPE_PHONE << 1.5 << QSize(480, 800);
        QTest::newRow("tablet") << AppConstants::DEVICE_TYPE_TABLET << 1.0 << QSize(1920, 1200);
    }
    // Measures the logo and the join button in participant mode, then switches to host and admin
    // and compares. Geometry is only meaningful once the window has been laid out, hence the wait
    // for exposure before the first measurement.
    void layoutKeepsItsPlaceBetweenModes()
    {
        QFETCH(QString, deviceType);
        QFETCH(double, scaleFactor);
        QFETCH(QSize, size);
        config()->setDeviceType(deviceType);
        ApplicationCache::setScaleFactor(scaleFactor);
        ViewNavigator nav;
        nav.resize(size);
        // Allocated with new because it is handed to the navigator; the test does not delete it.
        auto *view = new LoginView;
        nav.pushView(view);
        nav.show();
        QVERIFY(QTest::qWaitForWindowExposed(&nav));
        // The view has two logos and shows one of them. The choice is made once, so that the same
        // label is compared before and after the switch.
        QLabel *logo = view->logo->isHidden() ? view->logo_small : view->logo;
        const QRect participantLogo = logo->geometry();
        const int participantWidth = view->joinButton->width();
        // A scale above 1 does not raise the demanded height: for 1.5 the factor is capped at 1.0,
        // so the limit stays at 266 pixels.
        QVERIFY(participantLogo.height() >= qRound(266 * qMin(1.0, scaleFactor))); // not squeezed
        view->hostButton->click();
        QCOMPARE(logo->geometry(), participantLogo);
        QCOMPARE(view->joinButton->width(), participantWidth);
        QCOMPARE(view->joinButton->font().pixelSize(),
                 deviceType == AppConstants::DEVICE_TYPE_TABLET ? 24 : qRound(22 * scaleFactor));
        // Shown by hand, since no join is running that would show it.
        view->bi->show();
        auto *skin = qobject_cast<ButtonSkinBase *>(view->joinButton->skin());
        QVERIFY(skin && skin->labelDisplay());
        const QLabel *caption = skin->labelDisplay();
        const int textWidth = caption->fontMetrics().horizontalAdvance(caption->text());
        // The caption label may be wider than its text, so the rectangle is built from the text
        // width around the label's centre. A text 100 pixels wide centred at x 240 covers 190 to
        // 289, and the indicator must then start at 290 or later. The mapping counts on the
        // caption's geometry being relative to the button's top left corner.
        const QRect text(view->joinButton->mapTo(view, caption->geometry().center()) -
                             QPoint(textWidth / 2, 0),
                         QSize(textWidth, 1));
        const QRect bi(view->bi->mapTo(view, QPoint()), view->bi->size());
        QVERIFY(bi.left() > text.right());
        QVERIFY(QRect(view->joinButton->mapTo(view, QPoint()), view->joinButton->size()).contains(bi));
        // Admin comes last because the view does not leave that state again.
        view->setCurrentState(LoginView::STATE_ADMIN);
        QCOMPARE(view->joinButton->width(), participantWidth);
    }

    void opensInParticipantMode()
    {
        LoginView view;
        // No device type is set in this test, so the phone state follows from the defaults.
        QCOMPARE(view.currentState(), LoginView::STATE_PHONE);
        QVERIFY(!view.hostSelected());
        QVERIFY(view.participantButton->isSelected());
        QVERIFY(!view.hostButton->isSelected());
        QCOMPARE(view.participantButton->style(QStringLiteral("color")).toString(), QStringLiteral("white"));
        QCOMPARE(view.hostButton->style(QStringLiteral("color")).toString(), QStringLiteral("#3b6485"));
        QCOMPARE(config()->userType(), AppConstants::ROLE_TYPE_AUDIENCE);
        // Both tick boxes sit in one row, hidden and taking no room.
        QVERIFY(view.saveCredential->parentWidget()->isHidden());
        QCOMPARE(view.viewPassword->parentWidget(), view.saveCredential->parentWidget());
        QVERIFY(!view.userNameOrPassword->displayAsPassword());
        QVERIFY(view.bi->isHidden());

        // The chosen role's button ignores taps.
        view.participantButton->click();
        QVERIFY(!view.hostSelected());
        QVERIFY(view.participantButton->isSelected());
        view.hostButton->click();
        QVERIFY(view.hostSelected());
        QCOMPARE(view.hostButton->style(QStringLiteral("color")).toString(), QStringLiteral("white"));
        QCOMPARE(view.participantButton->style(QStringLiteral("color")).toString(),
                 QStringLiteral("#3b6485"));
        // A second tap must not switch the chosen role off, as it would on an ordinary toggle
        // button.
        view.hostButton->click();
        QVERIFY(view.hostSelected());
        view.participantButton->click();
        QVERIFY(!view.hostSelected());
    }

    void launchedByLinkNeedsOnlyTheName()
    {
        const QString link = QStringLiteral("https://example.test/broadcasts/broadcast.aspx?token=123");
        // Must be set before the view is created. A link that arrives later is not noticed until
        // the next activation.
        ApplicationCache::setLaunchLinkUrl(link);
        LoginView view;
        QVERIFY(view.isLaunchedByLink());
        QVERIFY(view.usernameContainer->isHidden());
        QVERIFY(!view.passContainer->isHidden());

        // The blanks around the name are there to be trimmed, while the tags must survive as plain
        // text in the configuration.
        typeInto(view.userNameOrPassword, QStringLiteral("  Ann <b>Lee</b>  "));
        QTest::keyClick(view.userNameOrPassword->textDisplay(), Qt::Key_Return);
        QCOMPARE(m_logins, 1);
        // The link field is hidden and empty here, so this shows that the join did not overwrite
        // the launch link with that empty text.
        QCOMPARE(ApplicationCache::launchLinkUrl(), link);
        QCOMPARE(config()->userName, QStringLiteral("Ann <b>Lee</b>"));
        // The application object either moves on or enables the screen again.
        QVERIFY(!view.isEnabled());
        QVERIFY(!view.bi->isHidden());
    }

    void typedLinkIsStoredAtJoin()
    {
        LoginView view;
        QVERIFY(!view.isLaunchedByLink());
        QVERIFY(!view.usernameContainer->isHidden());
        // The same two fields serve both roles; in host mode these prompts change to the user name
        // and the password.
        QCOMPARE(view.inviteLinkOrUser->prompt(), QStringLiteral("Enter your invite link"));
        QCOMPARE(view.userNameOrPassword->prompt(), QStringLiteral("Enter your name to join"));

        // A link that arrives while the screen shows changes nothing until the next activation...
        ApplicationCache::setLaunchLinkUrl(QStringLiteral("https://a.test/x?token=111"));
        QVERIFY(!view.isLaunchedByLink());
        QVERIFY(!view.usernameContainer->isHidden());
        // ...and the typed link replaces it at the join.
        typeInto(view.inviteLinkOrUser, QStringLiteral(" https://b.test/x?token=222 "));
        typeInto(view.userNameOrPassword, QStringLiteral("Bob"));
        // The join has to trim the typed link, store it as the launch link and build the API
        // address from its token, all before the checks below.
        view.joinButton->click();
        QCOMPARE(m_logins, 1);
        QCOMPARE(ApplicationCache::launchLinkUrl(), QStringLiteral("https://b.test/x?token=222"));
        // The token is appended to the base set in init(). Had the earlier link been used, the
        // address would end in 111 instead of 222.
        QCOMPARE(config()->APIUrl, QStringLiteral("http://127.0.0.1:9/API/broadcast/222"));

        // An activation takes a link that arrived into account.
        view.setEnabled(true);
        // Called directly because no navigator is present to activate the view. The link stored by
        // the join now counts as a launch link, so the field for typing one disappears.
        view.activateView();
        QVERIFY(view.isLaunchedByLink());
        QVERIFY(view.usernameContainer->isHidden());
    }

    void validatorsStopTheJoin_data()
    {
        // Each row spoils exactly one field, so a mark on the other field would show up as a
        // failure too. The blank name row makes sure that a name of spaces counts as missing.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("linkMarked");
        QTest::addColumn<bool>("nameMarked");
        QTest::newRow("no name") << "https://a.test/?token=1"
                                 << "" << false << true;
        QTest::newRow("blank name") << "https://a.test/?token=1"
                                    << "   " << false << true;
        QTest::newRow("no link") << ""
                                 << "Ann" << true << false;
    }
    // A refused join must leave no trace: no event, no busy state, no stored link and no changed
    // name.
    void validatorsStopTheJoin()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(bool, linkMarked);
        QFETCH(bool, nameMarked);
        LoginView view;
        typeInto(view.inviteLinkOrUser, link);
        typeInto(view.userNameOrPassword, name);
        view.joinButton->click();
        QCOMPARE(m_logins, 0);
        QVERIFY(view.isEnabled());
        QVERIFY(view.bi->isHidden());
        // An empty error string means the field is not marked, so the negation turns it into the
        // flag of the data row.
        QCOMPARE(!view.inviteLinkOrUser->errorString().isEmpty(), linkMarked);
        QCOMPARE(!view.userNameOrPassword->errorString().isEmpty(), nameMarked);
        QCOMPARE(ApplicationCache::launchLinkUrl(), ApplicationCache::LAUNCH_LINK_DEFAULT);
        // This is the name a new BroadcasterConfig starts with, so the rejected text was not
        // written to it.
        QCOMPARE(config()->userName, QStringLiteral("Host"));
        // Bad input is reported at the field itself, not in a pop-up.
        QCOMPARE(openPopUps().size(), 0);
    }

    void enterInEitherFieldJoinsOnce()
    {
        LoginView view;
        typeInto(view.inviteLinkOrUser, QStringLiteral("https://a.test/?token=1"));
        typeInto(view.userNameOrPassword, QStringLiteral("Ann"));
        // Key_Enter is the keypad key and Key_Return the main one. The test uses one in each
        // field, so both keys and both fields are covered.
        QTest::keyClick(view.inviteLinkOrUser->textDisplay(), Qt::Key_Enter);
        QCOMPARE(m_logins, 1);
        // The disabled screen takes no second join.
        view.joinHandler();
        view.joinButton->click();
        // The direct call to joinHandler() bypasses the disabled widgets, so the count stays at 1
        // only if the handler checks the enabled state itself.
        QCOMPARE(m_logins, 1);
        // Ends the busy state, which enables the view again; without it the next key press would
        // not join.
        view.setBusy(false);
        QTest::keyClick(view.userNameOrPassword->textDisplay(), Qt::Key_Return);
        QCOMPARE(m_logins, 2);
    }

    // Switching to host keeps the typed texts because nothing saved replaces them, but switching
    // back empties both fields. The second field is shared between name and password, and a
    // password left in it would appear unmasked in participant mode.
    void hostModeKeepsTypedTextsWhenNothingIsSaved()
    {
        LoginView view;
        typeInto(view.inviteLinkOrUser, QStringLiteral("https://a.test/?token=1"));
        typeInto(view.userNameOrPassword, QStringLiteral("Ann"));
        view.hostButton->click();
        QCOMPARE(config()->userType(), AppConstants::ROLE_TYPE_HOST);
        QCOMPARE(view.inviteLinkOrUser->text(), QStringLiteral("https://a.test/?token=1"));
        QCOMPARE(view.userNameOrPassword->text(), QStringLiteral("Ann"));
        QVERIFY(view.userNameOrPassword->displayAsPassword());
        QCOMPARE(view.inviteLinkOrUser->prompt(), QStringLiteral("Sarvik username"));
        QCOMPARE(view.userNameOrPassword->prompt(), QStringLiteral("Sarvik password"));
        QVERIFY(!view.saveCredential->isHidden());
        QVERIFY(!view.saveCredential->parentWidget()->isHidden());
        QVERIFY(!view.saveCredential->isSelected());
        // With no saved user name the password store is not even asked, so a host who never saved
        // anything causes no access to it.
        QCOMPARE(m_store->operationCount(), 0);

        view.viewPassword->click();
        QVERIFY(!view.userNameOrPassword->displayAsPassword());
        view.viewPassword->click();
        QVERIFY(view.userNameOrPassword->displayAsPassword());

        view.participantButton->click();
        QCOMPARE(config()->userType(), AppConstants::ROLE_TYPE_AUDIENCE);
        QVERIFY(view.inviteLinkOrUser->text().isEmpty());
        QVERIFY(view.userNameOrPassword->text().isEmpty());
        QVERIFY(!view.userNameOrPassword->displayAsPassword());
        QVERIFY(view.saveCredential->parentWidget()->isHidden());
    }

    void hostModeRestoresSavedCredentials()
    {
        // The user name lives in the ordinary settings and the password in the credential store.
        // Both have to be seeded for a full restore.
        ApplicationCache::persistenceManager()->setValue(LoginView::SAVED_USER_NAME_KEY,
                                                         QStringLiteral("hostA"));
        bool written = false;
        m_store->writePassword(LoginView::SAVED_PASSWORD_KEY, QStringLiteral("s3cret"),
                               [&](bool ok, const QString &) { written = ok; });
        // The write reports through a callback, so the test waits for it. Otherwise the view could
        // ask for a password that is not there yet.
        QTRY_VERIFY(written);

        // Launched by link, the host still types (or gets back) his user name.
        ApplicationCache::setLaunchLinkUrl(QStringLiteral("https://a.test/?token=1"));
        LoginView view;
        // The spy has to exist before the click that starts the read, or the signal could be
        // missed.
        QSignalSpy restored(&view, &LoginView::credentialsRestored);
        view.hostButton->click();
        QVERIFY(!view.usernameContainer->isHidden());
        // The user name and the tick are there right after the click, while the password follows
        // with credentialsRestored.
        QCOMPARE(view.inviteLinkOrUser->text(), QStringLiteral("hostA"));
        QVERIFY(view.saveCredential->isSelected());
        QVERIFY(restored.wait(10000));
        QCOMPARE(view.userNameOrPassword->text(), QStringLiteral("s3cret"));
        QVERIFY(view.userNameOrPassword->displayAsPassword());

        // Back to participant mode empties both, the restored password too.
        view.participantButton->click();
        QVERIFY(view.inviteLinkOrUser->text().isEmpty());
        QVERIFY(view.userNameOrPassword->text().isEmpty());
        QVERIFY(view.usernameContainer->isHidden());
        // Nothing was cleared by switching.
        QVERIFY(m_store->contains(LoginView::SAVED_PASSWORD_KEY));
    }

    // The read is still under way when the role changes back. Its result must be thrown away,
    // since the password would otherwise land in the field that now shows the participant's name
    // in plain text.
    void aLateReadAfterSwitchingBackIsDropped()
    {
        ApplicationCache::persistenceManager()->setValue(LoginView::SAVED_USER_NAME_KEY,
                                                         QStringLiteral("hostA"));
        m_store->writePassword(LoginView::SAVED_PASSWORD_KEY, QStringLiteral("s3cret"),
                               [](bool, const QString &) {});
        LoginView view;
        QSignalSpy restored(&view, &LoginView::credentialsRestored);
        view.hostButton->click();
        view.participantButton->click(); // before the read completes
        // Runs the event loop so that the pending read can finish; checking at once would prove
        // nothing.
        QTest::qWait(50);
        QCOMPARE(restored.size(), 0);
        QVERIFY(view.userNameOrPassword->text().isEmpty());
    }

    void aFailingStoreIsShown()
    {
        // A saved user name is enough to make the view ask for the password, and that request is
        // what fails here.
        ApplicationCache::persistenceManager()->setValue(LoginView::SAVED_USER_NAME_KEY,
                                                         QStringLiteral("hostA"));
        m_store->setFailure(QStringLiteral("The keyring is locked."));
        LoginView view;
        view.resize(480, 800);
        view.show();
        view.hostButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(openPopUps().size(), 1, 10000);
        // The store's own message is shown unchanged.
        QCOMPARE(openPopUps().first()->message(), QStringLiteral("The keyring is locked."));
        QVERIFY(view.userNameOrPassword->text().isEmpty());
    }

    void untickingTheSaveBoxClearsBothEntries()
    {
        ApplicationCache::persistenceManager()->setValue(LoginView::SAVED_USER_NAME_KEY,
                                                         QStringLiteral("hostA"));
        m_store->writePassword(LoginView::SAVED_PASSWORD_KEY, QStringLiteral("s3cret"),
                               [](bool, const QString &) {});
        // The password must be in the store before the view is used, so that its disappearance
        // further down means something.
        QTRY_VERIFY(m_store->contains(LoginView::SAVED_PASSWORD_KEY));
        LoginView view;
        view.hostButton->click();
        // Restoring the user name ticks the box, so the next click unticks it.
        QVERIFY(view.saveCredential->isSelected());
        view.saveCredential->click();
        QTRY_VERIFY(!m_store->contains(LoginView::SAVED_PASSWORD_KEY));
        QVERIFY(!ApplicationCache::persistenceManager()->contains(LoginView::SAVED_USER_NAME_KEY));
        // A new LocalStore on the same folder reads what was saved there, so this checks that the
        // removal reached the disk and not just the shared object.
        QVERIFY(!LocalStore(m_state->storeFolder()).contains(LoginView::SAVED_USER_NAME_KEY));

        // Ticking stores nothing by itself; unticking before any sign-in clears too.
        view.saveCredential->click();
        QVERIFY(!ApplicationCache::persistenceManager()->contains(LoginView::SAVED_USER_NAME_KEY));
        // Puts an entry back by hand, so that the second unticking has something to clear.
        ApplicationCache::persistenceManager()->setValue(LoginView::SAVED_USER_NAME_KEY,
                                                         QStringLiteral("again"));
        view.saveCredential->click();
        QVERIFY(!ApplicationCache::persistenceManager()->contains(LoginView::SAVED_USER_NAME_KEY));
    }

    // Calls saveCredentials() directly, without a join. The password must reach the credential
    // store and the user name the settings on disk.
    void savedCredentialsGoToTheirStores()
    {
        LoginView view;
        view.hostButton->click();
        typeInto(view.inviteLinkOrUser, QStringLiteral("hostB"));
        typeInto(view.userNameOrPassword, QStringLiteral("pw"));
        view.saveCredentials();
        QTRY_COMPARE(m_store->storedValue(LoginView::SAVED_PASSWORD_KEY), QStringLiteral("pw"));
        const LocalStore onDisk(m_state->storeFolder());
        QCOMPARE(onDisk.value(LoginView::SAVED_USER_NAME_KEY).toString(), QStringLiteral("hostB"));
        // The password must not turn up in the settings folder beside the user name.
        QVERIFY(!onDisk.contains(LoginView::SAVED_PASSWORD_KEY));
    }

    void backOnAPhone()
    {
        LoginView view;
        // False means the view consumed the key; the exit request is then counted once.
        QVERIFY(!pressBack());
        QCOMPARE(m_exits->size(), 1);

        // Once a participant has joined, the phone's login screen no longer handles Back, also
        // after the screen was enabled again.
        typeInto(view.inviteLinkOrUser, QStringLiteral("https://a.test/?token=1"));
        typeInto(view.userNameOrPassword, QStringLiteral("Ann"));
        view.joinButton->click();
        // The join removed the handler, and setBusy(false) does not bring it back. The next press
        // therefore passes through unconsumed and the exit count stays at 1.
        QVERIFY(!view.hasKeyHandler());
        view.setBusy(false);
        QVERIFY(pressBack());
        QCOMPARE(m_exits->size(), 1);
    }

    // Follows the Back key through three situations: view showing, view covered, and question
    // already open. The device type is set before the view is created.
    void backOnATablet()
    {
        config()->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        ViewNavigator nav;
        nav.resize(1280, 800);
        nav.show();
        auto *view = new LoginView;
        nav.pushView(view);
        // Polled, as the tablet state need not be set by the time pushView() returns.
        QTRY_COMPARE(view->currentState(), LoginView::STATE_TABLET);

        // Showing: exits without a question.
        QVERIFY(!pressBack());
        QCOMPARE(m_exits->size(), 1);

        // The handler stays after a join on tablets.
        typeInto(view->inviteLinkOrUser, QStringLiteral("https://a.test/?token=1"));
        typeInto(view->userNameOrPassword, QStringLiteral("Ann"));
        view->joinButton->click();
        QVERIFY(view->hasKeyHandler());

        // Covered by an in-meeting screen: the question, 0.2 of the screen each way.
        nav.pushView(new View);
        // Waits for the transition to end, so that the login view is really the covered one when
        // Back is pressed.
        QTRY_VERIFY(nav.activeView() != view && !nav.isTransitionRunning());
        QVERIFY(!pressBack());
        QCOMPARE(openPopUps().size(), 1);
        MobilePopUp *question = openPopUps().first();
        QCOMPARE(question->message(), QStringLiteral("Do you want to exit?"));
        QVERIFY(question->includeCancel());
        // The size is taken from the login view, not from the one on top. If it fills the 1280 by
        // 800 navigator, the question is 256 by 160.
        QCOMPARE(question->width(), qRound(view->width() * 0.2));
        QCOMPARE(question->height(), qRound(view->height() * 0.2));
        QCOMPARE(m_exits->size(), 1);
        // Back again while it shows asks nothing more.
        QVERIFY(!pressBack());
        // The key is still consumed while the question is open, but neither a second question nor
        // an exit follows.
        QCOMPARE(openPopUps().size(), 1);
        question->cancelButton()->click();
        QTRY_COMPARE(openPopUps().size(), 0);
        QCOMPARE(m_exits->size(), 1);

        // Cancelling must leave the view ready to ask again, so this press opens a new question.
        QVERIFY(!pressBack());
        QTRY_COMPARE(openPopUps().size(), 1);
        openPopUps().first()->okButton()->click();
        // One exit came from the first press and one from the OK button; the cancelled question
        // added none.
        QTRY_COMPARE(m_exits->size(), 2);
    }

    void otherKeysAreIgnored()
    {
        LoginView view;
        KeyboardUiEvent menu(KeyboardUiEvent::KEY_DOWN, Qt::Key_Menu);
        // True here means nobody consumed the key, so the menu key remains free for other
        // listeners.
        QVERIFY(EventDispatcher::dispatchEvent(EventDispatcher::stage(), menu));
        QCOMPARE(m_exits->size(), 0);
    }

    void adminStateShowsOnlyTheFirstField()
    {
        config()->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        LoginView view;
        // Host mode comes first, so the tick box row is visible and the password masking is on
        // before admin has to deal with them.
        view.hostButton->click();
        view.setCurrentState(LoginView::STATE_ADMIN);
        QVERIFY(!view.usernameContainer->isHidden());
        QVERIFY(view.passContainer->isHidden());
        QVERIFY(view.participantButton->parentWidget()->isHidden());
        QVERIFY(view.saveCredential->parentWidget()->isHidden());
        QVERIFY(!view.inviteLinkOrUser->displayAsPassword());
        // Nothing leaves "admin", an activation on a tablet neither.
        view.activateView();
        // On a tablet a pushed view reaches STATE_TABLET, as backOnATablet() shows, so activation
        // has to make an exception for admin.
        QCOMPARE(view.currentState(), LoginView::STATE_ADMIN);
    }
};

// The class is declared in a source file, so its moc file has to be included below; without it the
// Q_OBJECT functions would be undefined.
QTEST_MAIN(tst_LoginView)
#include "tst_loginview.moc"
