/*
 * Drives the broadcaster's screens and panels as real widgets and checks both what they show and
 * which server calls they make. The menu, key and overlay tests store a role and device through
 * configure(), push a TestScreen onto a visible navigator with navigatorWith(), then choose rows
 * or press keys. The routing tests hand a Scripted context to a TestVideoScreen or a panel and
 * compare the calls it logged. Settings and the pending camera switch are static state in
 * ApplicationCache, so the tests set role and device before they build a screen, and an
 * AppTestState spans one test at a time.
 */
#include "support/AppTestState.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/CommonViewTemplate.h"
#include "broadcaster/android/views/VideoViewTemplate.h"
#include "broadcaster/component/DocumentSharePanel.h"
#include "broadcaster/component/HelpOverlay.h"
#include "broadcaster/component/MainVideoPanel.h"
#include "broadcaster/component/MenuPopUp.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/PhoneMainVideoPanel.h"
#include "broadcaster/component/VideoConferencePanel.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/component/renderer/ListItemRenderer.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/CameraChangeEvent.h"
#include "broadcaster/event/ChatEvent.h"
#include "broadcaster/event/HelpEvent.h"
#include "broadcaster/event/MicrophoneChangeEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/event/TargetDisplayPromptEvent.h"
#include "broadcaster/model/MenuIconType.h"
#include "broadcaster/model/MenuObj.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/media/Camera.h"
#include "platform/media/Microphone.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/ViewNavigator.h"

#include <QFrame>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A screen on the template, as the chat and video screens are.
class TestScreen : public CommonViewTemplate
{
public:
    // The key table entry passed here is what makes the same class stand in for a phone video,
    // tablet video or chat screen; the tests expect different camera and Back behaviour from it.
    explicit TestScreen(HardwareKeyTable::Screen s) : CommonViewTemplate(s) {}
    using CommonViewTemplate::displayOverlay;
    bool scrollingChats = true;
    // Only records the value, so a test can see that the template passed the chat switch on to the
    // screen.
    void setScrollingChatsOn(bool on) override { scrollingChats = on; }
};

// A video screen with a main panel and, for host and candidate, a strip.
class TestVideoScreen : public VideoViewTemplate
{
public:
    // init() has to come last: by then mainPanel() and bottomVideoPanel() return finished panels
    // that already hold the context. An audience member gets no strip, so bottomVideoPanel()
    // returns null for that role.
    TestVideoScreen(const MeetingContext &context, bool tablet)
    {
        setContext(context);
        if (tablet)
            m_main = new MainVideoPanel(this);
        else
            m_main = new PhoneMainVideoPanel(this);
        m_main->setContext(context);
        if (context.role() != AppConstants::ROLE_TYPE_AUDIENCE) {
            m_strip = new VideoConferencePanel(this);
            m_strip->setContext(context);
        }
        init();
    }
    StreamVideoTemplate *mainPanel() const override { return m_main; }
    VideoConferencePanel *bottomVideoPanel() const override { return m_strip; }

private:
    StreamVideoTemplate *m_main = nullptr;
    VideoConferencePanel *m_strip = nullptr;
};

// A meeting context whose server calls end up in a list of strings. The context points at nc and
// config, and its caller captures this, so the object must stay where it was built and outlive the
// screen or panel using it; the tests declare it first for that reason of lifetime.
struct Scripted
{
    NetConnection nc;
    BroadcasterConfig config;
    QStringList calls;
    MeetingContext context;
    Scripted(int role, const QString &device)
    {
        config.userStreamid = "me";
        config.setUserType(role);
        config.setDeviceType(device);
        context.connection = &nc;
        context.config = &config;
        context.rtmpUrl = "rtmp://127.0.0.1:1/KerloBroadcaster/Office_5";
        // The result handler is ignored, so no call made through this context ever gets an answer.
        // Arguments are flattened to text: "muteClient" with "client-7" and true is logged as
        // "muteClient(client-7,true)", and a call without arguments keeps its empty brackets.
        context.caller = [this](const QString &name, const QVariantList &args,
                                MeetingContext::ResultHandler) {
            QStringList a;
            for (const QVariant &v : args)
                a << v.toString();
            calls << name + "(" + a.join(",") + ")";
        };
    }
    // Returns the log and empties it in one step, so the next check sees only the calls made since
    // this one.
    QStringList take() { return std::exchange(calls, {}); }
};

// Keeps the order of the calls and drops the rest, so the routing checks don't depend on other
// traffic a screen may cause. The prefix "mute" lets through both "muteClient" and
// "muteAudioByClient".
QStringList rotateAndMuteCalls(const QStringList &calls)
{
    QStringList out;
    for (const QString &c : calls)
        if (c.startsWith("mute") || c.startsWith("rotateVideo"))
            out << c;
    return out;
}
} // namespace

class tst_Screens : public QObject
{
    Q_OBJECT
    std::unique_ptr<AppTestState> m_state;
    // Kept beside the copy of the pointer in ApplicationCache so that a test can change a setting
    // or read back what the screen wrote. It is meaningful only after configure() has run in the
    // same test.
    BroadcasterConfig *m_config = nullptr;

    // Shows the screen in a 480 x 800 window without a transition and runs the pending events, so
    // that layout and activation are settled before the test looks at sizes or presses keys. The
    // caller must hold on to the returned navigator, as the window goes away with it; no test
    // deletes the pushed screen itself.
    std::unique_ptr<ViewNavigator> navigatorWith(CommonViewTemplate *screen)
    {
        auto nav = std::make_unique<ViewNavigator>();
        nav->resize(480, 800);
        nav->pushView(screen, {}, NoTransition);
        nav->show();
        QCoreApplication::processEvents();
        return nav;
    }
    // Builds a fresh record on each call, so settings changed by an earlier test or loop pass
    // don't carry over in it. Tests call it ahead of the screen's constructor.
    void configure(int role, const QString &device = AppConstants::DEVICE_TYPE_PHONE)
    {
        m_config = new BroadcasterConfig;
        m_config->setUserType(role);
        m_config->setDeviceType(device);
        m_config->broadcastTitle = "Quarterly review";
        ApplicationCache::setConfiguration(m_config);
    }

private slots:
    // Runs once, before the first test. Two synthetic cameras give the camera switch somewhere to
    // go, which the expected rotateVideo(90) relies on, and no real device is needed.
    void initTestCase()
    {
        Camera::configureSynthetic("front,back");
        Microphone::configureSynthetic("none");
    }
    // Qt Test calls init() and cleanup() around each test function and also around each data row,
    // so the four rows of videoScreenRouting get a state apiece. The reset in cleanup() matters:
    // without it the assignment here would build the new state while the old one still existed.
    void init() { m_state = std::make_unique<AppTestState>(); }
    void cleanup() { m_state.reset(); }

    // iconFor() hands out pointers to shared pictures, so the comparisons are of addresses and not
    // of pixels. With type 2 the label picks the picture, with 3 and 4 the type alone decides, and
    // types that carry no picture give null.
    void rendererPicturesAndFont()
    {
        QCOMPARE(ListItemRenderer::iconFor("Help", MenuIconType::ICON_TYPE_IMAGE),
                 &AssetConstants::ICON_MENU_HELP());
        QCOMPARE(ListItemRenderer::iconFor("Camera", 2), &AssetConstants::IMAGE_SWITCH_CAMERA());
        QCOMPARE(ListItemRenderer::iconFor("Settings", 2), &AssetConstants::ICON_MENU_SETTINGS());
        QCOMPARE(ListItemRenderer::iconFor("Exit", 2), &AssetConstants::ICON_MENU_CLOSE());
        QCOMPARE(ListItemRenderer::iconFor("Anything", 3), &AssetConstants::ICON_MENU_ENABLE_CHAT());
        QCOMPARE(ListItemRenderer::iconFor("Anything", 4), &AssetConstants::ICON_MENU_DISABLE_CHAT());
        QVERIFY(!ListItemRenderer::iconFor("Help", 1));
        QVERIFY(!ListItemRenderer::iconFor("Help", 7));
        // The size isn't proportional to the scale: 14 times 1.5 would be 21, while 24 is
        // expected.
        QCOMPARE(ListItemRenderer::descriptionPixelSize(1.5), 24);
        QCOMPARE(ListItemRenderer::descriptionPixelSize(1), 14);
    }

    // Role 3 has one row fewer than roles 1 and 2, and its menu is lower to match. With a menu
    // button 40 high, role 3 gives 5 * 40 + 35 = 235 and the others 6 * 40 + 50 = 290.
    void menuOpensSizedByRoleAndToggles()
    {
        for (int role : {1, 2, 3}) {
            configure(role);
            auto *screen = new TestScreen(HardwareKeyTable::PhoneVideo);
            auto nav = navigatorWith(screen);
            screen->onClick();
            MenuPopUp *menu = screen->currentMenu();
            QVERIFY(menu && screen->isMenuOpen());
            // Taken from the live button, so the expected height holds for whatever height the
            // button was laid out with.
            const int b = screen->menuButton()->height();
            QCOMPARE(menu->height(), role == 3 ? b * 5 + 35 : b * 6 + 50);
            QCOMPARE(menu->width(), screen->width());
            QCOMPARE(menu->rowCount(), role == 3 ? 4 : 5);
            screen->onClick();
            QVERIFY(!screen->isMenuOpen());
        }
    }

    // The open menu hides the screen under it: its rows look the same over a white and a black screen.
    void menuHidesTheScreen()
    {
        configure(1);
        auto *screen = new TestScreen(HardwareKeyTable::PhoneVideo);
        auto nav = navigatorWith(screen);
        // Without this a child widget doesn't paint its Window colour, both grabs would look
        // alike, and the test would pass even with a see-through menu.
        screen->setAutoFillBackground(true);
        screen->onClick();
        MenuPopUp *menu = screen->currentMenu();
        QVERIFY(menu);
        // Grabs the menu's rectangle from the navigator and not from the menu, so that whatever
        // shines through from the screen below is in the picture.
        auto under = [&](const QColor &c) {
            QPalette p = screen->palette();
            p.setColor(QPalette::Window, c);
            screen->setPalette(p);
            // geometry() is relative to the menu's parent, while grab() wants navigator
            // coordinates. A menu at y 10 in a parent that starts at y 60 is therefore grabbed
            // from y 70.
            return nav->grab(menu->geometry().translated(menu->parentWidget()->mapTo(nav.get(), QPoint())))
                .toImage();
        };
        const QImage white = under(Qt::white), black = under(Qt::black);
        // Guards the comparison that follows: two null images would also count as equal.
        QCOMPARE(white.size(), menu->size());
        QVERIFY(white == black);
    }

    // Walks through the candidate's rows: 0 title, 1 help, 2 chat switch, 3 camera, 4 exit. A
    // choice that closes the menu also discards it, so the later steps click the button again and
    // ask for currentMenu() afresh.
    void menuChoices()
    {
        configure(AppConstants::ROLE_TYPE_CANDIDATE);
        // Starts from off, so that one tap has to turn both the picture and the stored setting to
        // on.
        m_config->setScrollingChatMsgEnabled(false);
        auto *screen = new TestScreen(HardwareKeyTable::PhoneVideo);
        auto nav = navigatorWith(screen);
        QStringList heard;
        EventDispatcher::addEventListener(screen, CameraChangeEvent::CAMERA_CHANGED,
                                          [&](UiEvent &) { heard << "camera"; });

        // Title: nothing, the menu stays open.
        screen->onClick();
        // A QPointer turns null when its object is destroyed, which is how the wait further down
        // notices that the closed menu was deleted.
        QPointer<MenuPopUp> menu = screen->currentMenu();
        menu->selectRow(0);
        QVERIFY(screen->isMenuOpen());
        // The chat switch: from the row's own picture, written to the record by the template.
        QCOMPARE(menu->row(2)->iconType(), MenuIconType::ICON_TYPE_OFF);
        menu->selectRow(2);
        // The row can still be read although the menu has closed, because deletion waits for the
        // event loop, which the test doesn't run before this point.
        QCOMPARE(menu->row(2)->iconType(), MenuIconType::ICON_TYPE_ON);
        QVERIFY(m_config->scrollingChatMsgEnabled());
        QVERIFY(screen->scrollingChats);
        QVERIFY(!screen->isMenuOpen());
        QTRY_VERIFY(!menu); // deleted once closed

        // Help shows the overlay once.
        screen->onClick();
        screen->currentMenu()->selectRow(1);
        QVERIFY(screen->isOverlayShown());
        // A second request while the overlay is up must not stack another one; the count of
        // children proves it.
        screen->displayOverlay();
        QCOMPARE(screen->findChildren<HelpOverlay *>().size(), 1);
        // Its picture of the menu lies under the menu button, where the menu opens; the swipes
        // follow below it, none of them off the screen.
        HelpOverlay *overlay = screen->currentOverlay();
        const QList<QRect> pictures = overlay->pictureRects();
        QCOMPARE(pictures.size(), 4);
        QWidget *button = screen->menuButton();
        // The button and the overlay are both mapped to their common window, and the difference
        // gives the button's centre in overlay coordinates. A centre at window x 440 with the
        // overlay starting at x 0 stays 440, and the first picture has to span it.
        const int buttonX = button->mapTo(button->window(), button->rect().center()).x() -
                            overlay->mapTo(button->window(), QPoint()).x();
        QVERIFY2(pictures[0].left() < buttonX && buttonX < pictures[0].right(),
                 qPrintable(QString::number(buttonX)));
        // For an overlay 800 high the first picture has to start above y 100.
        QVERIFY(pictures[0].top() < overlay->height() / 8);
        QVERIFY(pictures[0].center().x() > overlay->width() / 2);
        // Starts at 1 because each picture is held against the caption before it, so
        // captionRects() needs an entry for every picture.
        for (int i = 1; i < pictures.size(); ++i) {
            QVERIFY(pictures[i].top() > overlay->captionRects()[i - 1].top());
            QVERIFY(overlay->rect().contains(overlay->captionRects()[i]));
        }
        // A tap on the overlay clears the first-run flag and removes it.
        QTest::mouseClick(screen->currentOverlay(), Qt::LeftButton);
        QVERIFY(!screen->isOverlayShown());
        QVERIFY(!m_config->firstTimeDisplayed());

        // Camera on the phone video screen: one "camera changed" on the screen.
        screen->onClick();
        screen->currentMenu()->selectRow(3);
        QCOMPARE(heard, QStringList{"camera"});
        // The flag stays clear because the switch was carried out at once;
        // cameraOverAnotherScreenIsPending covers the case where it is set.
        QVERIFY(!ApplicationCache::switchCamera);

        // Exit ends the app.
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        screen->onClick();
        screen->currentMenu()->selectRow(4);
        QCOMPARE(exits.count(), 1);
    }

    // The same row on a chat screen sends no event there. It leaves ApplicationCache::switchCamera
    // set instead, so the switch is remembered and not lost.
    void cameraOverAnotherScreenIsPending()
    {
        configure(AppConstants::ROLE_TYPE_CANDIDATE);
        auto *chat = new TestScreen(HardwareKeyTable::Chat);
        auto nav = navigatorWith(chat);
        int heard = 0;
        EventDispatcher::addEventListener(chat, CameraChangeEvent::CAMERA_CHANGED,
                                          [&](UiEvent &) { ++heard; });
        chat->onClick();
        chat->currentMenu()->selectRow(3);
        QCOMPARE(heard, 0);
        QVERIFY(ApplicationCache::switchCamera);
    }

    // On a tablet the video screen is itself the one in front, so the candidate's switch is
    // delivered straight away and nothing is left pending.
    void tabletCandidateSwitchesAtOnce()
    {
        configure(AppConstants::ROLE_TYPE_CANDIDATE, AppConstants::DEVICE_TYPE_TABLET);
        auto *tablet = new TestScreen(HardwareKeyTable::TabletVideo);
        auto nav = navigatorWith(tablet);
        int heard = 0;
        EventDispatcher::addEventListener(tablet, CameraChangeEvent::CAMERA_CHANGED,
                                          [&](UiEvent &) { ++heard; });
        tablet->onClick();
        tablet->currentMenu()->selectRow(3);
        QCOMPARE(heard, 1);
        QVERIFY(!ApplicationCache::switchCamera);
    }

    void hostRowsCloseBeforeTheirEvent()
    {
        configure(AppConstants::ROLE_TYPE_HOST);
        auto *screen = new TestScreen(HardwareKeyTable::PhoneVideo);
        auto nav = navigatorWith(screen);
        // Starts false, so the test fails both when the menu is still open as the event arrives
        // and when the event never comes.
        bool closedFirst = false;
        EventDispatcher::addEventListener(EventDispatcher::stage(), PhoneHostQuitEvent::PHONE_HOST_QUIT_EVENT,
                                          [&](UiEvent &) { closedFirst = !screen->isMenuOpen(); });
        screen->onClick();
        screen->currentMenu()->selectRow(4);
        QVERIFY(closedFirst);
        // Settings: the audience settings pop-up, modal, sized by the scale factor.
        screen->onClick();
        screen->currentMenu()->selectRow(3);
        PopUpContainer *settings = nullptr;
        // The search covers the whole window and can still find the menu, which is a
        // PopUpContainer too. The name and the open state together leave the settings pop-up.
        for (PopUpContainer *p : screen->window()->findChildren<PopUpContainer *>())
            if (p->objectName() != "menuPopUp" && p->isOpen())
                settings = p;
        QVERIFY(settings);
        QVERIFY(settings->isModal());
        // A screen 800 high gives a pop-up of 360.
        QCOMPARE(settings->height(), qRound(screen->height() * 0.45));
    }

    // press() returns false when a screen has used up the key and true when the key goes on to the
    // application. The steps build on each other: the menu must be closed before Back can raise
    // the exit question.
    void keys()
    {
        configure(AppConstants::ROLE_TYPE_CANDIDATE);
        auto *screen = new TestScreen(HardwareKeyTable::PhoneVideo);
        auto nav = navigatorWith(screen);
        HardwareKeys keys;
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);

        // Menu twice: opens and closes.
        QVERIFY(!keys.press(Qt::Key_Menu));
        QVERIFY(screen->isMenuOpen());
        // Back with the menu open only closes it.
        QVERIFY(!keys.press(Qt::Key_Back));
        QVERIFY(!screen->isMenuOpen());
        // The Back that closed the menu must not raise the exit question as well.
        QVERIFY(screen->window()->findChildren<MobilePopUp *>().isEmpty());

        // Back asks; Cancel stays, OK exits.
        QVERIFY(!keys.press(Qt::Key_Back));
        MobilePopUp *ask = screen->window()->findChild<MobilePopUp *>();
        QVERIFY(ask);
        QCOMPARE(ask->message(), QString("Do you want to exit?"));
        ask->cancelButton()->click();
        QCOMPARE(exits.count(), 0);
        // The cancelled pop-up goes away only once events run. Waiting for that keeps the next
        // findChild() from returning the old pop-up in place of the new one.
        QTRY_VERIFY(screen->window()->findChildren<MobilePopUp *>().isEmpty());
        QVERIFY(!keys.press(Qt::Key_Back));
        screen->window()->findChild<MobilePopUp *>()->okButton()->click();
        QCOMPARE(exits.count(), 1);

        // Only the active screen listens: covered, the keys go by.
        auto *chat = new TestScreen(HardwareKeyTable::Chat);
        nav->pushView(chat, {}, NoTransition);
        QCoreApplication::processEvents();
        QVERIFY(!keys.press(Qt::Key_Back)); // the chat screen pops itself
        QTRY_COMPARE(nav->length(), 1);
        // The first screen is active again after the pop; Search is used up there but must not
        // open the menu.
        QVERIFY(!keys.press(Qt::Key_Search));
        QVERIFY(!screen->isMenuOpen());
    }

    // Unlike on the phone, Back closes the menu here and still returns true, so one press has two
    // effects.
    void tabletBackGoesOn()
    {
        configure(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        auto *screen = new TestScreen(HardwareKeyTable::TabletVideo);
        auto nav = navigatorWith(screen);
        HardwareKeys keys;
        keys.press(Qt::Key_Menu);
        QVERIFY(screen->isMenuOpen());
        QVERIFY(keys.press(Qt::Key_Back)); // not prevented: the application's handler hears it
        QVERIFY(!screen->isMenuOpen());
    }

    // Covering the screen removes the overlay altogether, so currentOverlay() is null, and coming
    // back to the screen doesn't bring it up again. The events have to run after each push or pop
    // for the change of active view to take effect.
    void overlayGoesOnDeactivation()
    {
        configure(AppConstants::ROLE_TYPE_AUDIENCE);
        auto *screen = new TestScreen(HardwareKeyTable::PhoneVideo);
        auto nav = navigatorWith(screen);
        screen->displayOverlay();
        QVERIFY(screen->isOverlayShown());
        nav->pushView(new TestScreen(HardwareKeyTable::Chat), {}, NoTransition);
        QCoreApplication::processEvents();
        QVERIFY(!screen->isOverlayShown());
        QVERIFY(!screen->currentOverlay());
        nav->popView(NoTransition);
        QCoreApplication::processEvents();
        QVERIFY(!screen->isOverlayShown());
    }

    void indicatorTellsOnlyChanges()
    {
        ApplicationCache::isBCOn = false;
        CommonViewTemplate::synchIndicator();
        // The counter is static and may already have moved in earlier tests, so the checks are
        // made relative to this value, taken once the indicator is known to be off.
        const int off = CommonViewTemplate::indicatorChangeCount();
        CommonViewTemplate::synchIndicator();
        QCOMPARE(CommonViewTemplate::indicatorChangeCount(), off);
        ApplicationCache::isBCOn = true;
        CommonViewTemplate::synchIndicator();
        CommonViewTemplate::synchIndicator();
        QCOMPARE(CommonViewTemplate::indicatorChangeCount(), off + 1);
        QCOMPARE(&CommonViewTemplate::indicatorIcon(), &AssetConstants::IMAGE_ONAIR_ON());
        // Puts the shared flag and the indicator back to off, since both outlive this test.
        ApplicationCache::isBCOn = false;
        CommonViewTemplate::synchIndicator();
    }

    void tabletLayoutFits()
    {
        configure(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_TABLET);
        MainVideoPanel panel;
        // Container 1000 x 600: the column is three quarters of the row, less the gaps.
        panel.resize(1345, 612);
        panel.show();
        QCoreApplication::processEvents();
        // The host picture is the 4:3 box for the container's height, less 2 each way: 600 * 4 / 3
        // = 800 gives 798, and 600 gives 598.
        QCOMPARE(panel.videoContainer->size(), QSize(996, 600));
        QCOMPARE(panel.hostDisplay->size(), QSize(798, 598));
        // Spoils the size on purpose, so the final check can pass only if resizing the container
        // fits the picture again. The expected 804 is the container's 806 less 2.
        panel.hostDisplay->resize(10, 10);
        panel.videoContainer->resize(806, 600);
        QCOMPARE(panel.hostDisplay->size(), QSize(804, 598));
    }

    // Alone, the host's picture takes the full width at 4:3, 480 * 3 / 4 = 360. Once the
    // candidate's display is shown the container grows to the panel's 700 and the two share it:
    // 350 high each half, so the host is 350 * 4 / 3 = 466 wide, rounded down, and the candidate
    // begins at 350.
    void phoneLayoutFits()
    {
        configure(AppConstants::ROLE_TYPE_AUDIENCE);
        PhoneMainVideoPanel panel;
        panel.resize(480, 700);
        panel.show();
        QCoreApplication::processEvents();
        QCOMPARE(panel.videoContainer->size(), QSize(480, 360));
        QCOMPARE(panel.hostDisplay->size(), QSize(480, 360));
        panel.candidateDisplay->show();
        QCoreApplication::processEvents();
        QCOMPARE(panel.videoContainer->size(), QSize(480, 700));
        QCOMPARE(panel.hostDisplay->size(), QSize(466, 350));
        QCOMPARE(panel.candidateDisplay->geometry().top(), 350);
    }

    // swipeDocument(true) is a swipe up and false a swipe down. The panel is fed through its state
    // object with hand-made shared data, and currentState() moves between "normal" and "document".
    void phoneDocumentSwipes()
    {
        Scripted s(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_PHONE);
        PhoneMainVideoPanel panel;
        panel.setContext(s.context);
        panel.resize(480, 700);
        panel.init(nullptr);
        MainPanelState *state = panel.panelState();
        // Nothing shared yet: a swipe down does nothing.
        panel.swipeDocument(false);
        QCOMPARE(panel.currentState(), QString("normal"));
        const QVariantMap host{{"streamName", "h"},        {"streamType", "host"}, {"clientId", "1"},
                               {"userName", "Host"},       {"audioMuted", false},  {"rotationAngle", 0},
                               {"mutedPermanently", false}};
        // The first argument holds the whole shared data and the second lists what changed; the
        // name in the change, "h", has to match the key in the data. The document below follows
        // the same pattern.
        state->onBroadcastStreamsChanged({{"h", host}}, {QVariantMap{{"code", "change"}, {"name", "h"}}});
        const QVariantMap doc{{"docType", "video"},
                              {"url", "rtmp://x/cfx/st/mp4:a.mp4"},
                              {"zoomFactor", 1},
                              {"startTime", 5},
                              {"paused", false}};
        state->onSharedDocumentChanged({{"document", doc}},
                                       {QVariantMap{{"code", "change"}, {"name", "document"}}});
        QCOMPARE(panel.currentState(), QString("document"));
        QVERIFY(panel.documentPanel);
        QCOMPARE(panel.documentPanel->shownUrl(), doc.value("url").toString());
        // Up hides and stops the video, keeping its place; a second swipe up does nothing.
        panel.swipeDocument(true);
        QCOMPARE(panel.currentState(), QString("normal"));
        // The kept place is set exactly while the video is stopped in this test, and showing the
        // document again clears it.
        QVERIFY(panel.documentPanel->isPauseTimeSet());
        panel.swipeDocument(true);
        QCOMPARE(panel.currentState(), QString("normal"));
        // Down shows the record again, from the kept place.
        panel.swipeDocument(false);
        QCOMPARE(panel.currentState(), QString("document"));
        QVERIFY(!panel.documentPanel->isPauseTimeSet());
        // Covered by the chat screen and back: stopped with its place, shown again, still "document".
        panel.backgroundDocShare();
        QVERIFY(panel.documentPanel->isPauseTimeSet());
        QCOMPARE(panel.currentState(), QString("document"));
        panel.frontDocShare();
        QVERIFY(!panel.documentPanel->isPauseTimeSet());
    }

    // Expected calls by role and device: a host muting itself sends nothing while a candidate
    // sends muteAudioByClient, and only the phone rows report the rotation after a camera switch.
    // An empty list means that no such call may go out.
    void videoScreenRouting_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QStringList>("ownMute");
        QTest::addColumn<QStringList>("cameraSwitch");
        QTest::newRow("phone host") << 1 << false << QStringList{} << QStringList{"rotateVideo(90)"};
        QTest::newRow("phone candidate")
            << 2 << false << QStringList{"muteAudioByClient(true)"} << QStringList{"rotateVideo(90)"};
        QTest::newRow("tablet host") << 1 << true << QStringList{} << QStringList{};
        QTest::newRow("tablet candidate")
            << 2 << true << QStringList{"muteAudioByClient(true)"} << QStringList{};
    }
    void videoScreenRouting()
    {
        QFETCH(int, role);
        QFETCH(bool, tablet);
        QFETCH(QStringList, ownMute);
        QFETCH(QStringList, cameraSwitch);
        Scripted s(role, tablet ? AppConstants::DEVICE_TYPE_TABLET : AppConstants::DEVICE_TYPE_PHONE);
        TestVideoScreen screen(s.context, tablet);
        QCOMPARE(screen.currentState(), role == 1 ? QString("host") : QString("candidate"));
        // Drops the calls made while the screen started, so the lists compared below begin with
        // the first event.
        s.take();

        // Another participant's tile: "muteClient"; code 1 counts as unmuting.
        MicrophoneChangeEvent other(MicrophoneChangeEvent::MICROPHONE_CHANGED, nullptr,
                                    MicrophoneChangeEvent::MICROPHONE_DISABLE, "client-7");
        EventDispatcher::dispatchEvent(&screen, other);
        MicrophoneChangeEvent switched(MicrophoneChangeEvent::MICROPHONE_CHANGED, nullptr,
                                       MicrophoneChangeEvent::MICROPHONE_SWITCHED, "client-7");
        EventDispatcher::dispatchEvent(&screen, switched);
        QCOMPARE(rotateAndMuteCalls(s.take()),
                 (QStringList{"muteClient(client-7,true)", "muteClient(client-7,false)"}));
        // Own tile (empty and sentinel ids).
        for (const QString &id : {QString(), AppConstants::INVALID_CLIENT_ID}) {
            MicrophoneChangeEvent own(MicrophoneChangeEvent::MICROPHONE_CHANGED, nullptr,
                                      MicrophoneChangeEvent::MICROPHONE_DISABLE, id);
            EventDispatcher::dispatchEvent(&screen, own);
            QCOMPARE(rotateAndMuteCalls(s.take()), ownMute);
        }
        // Server-ordered mute: nothing sent.
        for (const QString &text : {"TRUE", "True", "false", "yes", "1", ""})
            screen.muteCandidate(text);
        QVERIFY(rotateAndMuteCalls(s.take()).isEmpty());

        // The camera switch goes to the back camera: 90.
        CameraChangeEvent change(CameraChangeEvent::CAMERA_CHANGED);
        EventDispatcher::dispatchEvent(&screen, change);
        QCOMPARE(rotateAndMuteCalls(s.take()), cameraSwitch);
    }

    // An audience member has no strip and nothing of its own to mute or rotate. The checks after
    // start-up use the unfiltered log, so a call of any kind would fail them.
    void audienceScreen()
    {
        Scripted s(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_PHONE);
        TestVideoScreen screen(s.context, false);
        QCOMPARE(screen.currentState(), QString("audience"));
        // The main panel started at once: its start-up calls went out.
        QVERIFY(s.calls.contains("isBroadcastStarted()"));
        s.take();
        screen.muteCandidate("true");
        CameraChangeEvent change(CameraChangeEvent::CAMERA_CHANGED);
        EventDispatcher::dispatchEvent(&screen, change);
        QVERIFY(s.take().isEmpty());
        // Background and foreground reach the main panel.
        MobileRuntime::instance()->simulateActivate();
        MobileRuntime::instance()->simulateDeactivate();
        AssetEvent remove({}, AssetEvent::ASSET_REMOVE);
        EventDispatcher::dispatchEvent(&screen, remove);
        QVERIFY(s.take().isEmpty());
    }
};

// QTEST_MAIN supplies the application object that the widgets need. The moc include must follow
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
