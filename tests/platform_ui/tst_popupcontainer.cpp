/*
 * Drives a PopUpContainer through its life in a real window: opening, closing with and without a
 * fade, reopening, changing skins and passing events on. A small skin defined here logs the styles
 * and states it is told about, so the tests can check the order of things as well as the end
 * result. The fade duration and the event dispatcher's state are shared between tests, which is
 * why both are reset before every test. The last test covers ViewStates alone, without a pop-up.
 */
#include <QtTest>

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ModalOverlay.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/PopUpEvent.h"
#include "platform/ui/Skin.h"
#include "platform/ui/SkinPart.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/ViewStates.h"

#include <QLabel>
#include <QPainter>

namespace {
// A pop-up skin as the app's are made: a chrome part, a content group, fades between states.
class FadeSkin : public Skin
{
public:
    QStringList styleChanges;
    QStringList stateLog;

protected:
    void attached() override
    {
        addState("normal", 1.0);
        addState("disabled", 0.5);
        addState("closed", 0.0);
        addState("disabledAndClosed", 0.0);
        // No duration is given here, so the fades follow setFadeDurationForTest: 0 after init, 150
        // or 200 where a test has to look into a running fade.
        addTransition("*", "*");
        // The content group lies inside the chrome, as in the app's pop-up skins.
        auto *chrome = new QWidget(hostComponent());
        addPart("chrome", chrome);
        // The pop-up moves its content into this part. The content then hangs below the chrome and
        // would be deleted with it if it were not moved out before the skin goes.
        addPart("contentGroup", new QWidget(chrome));
    }
    void stateChanged(const QString &from, const QString &to) override
    {
        stateLog << from + ">" + to;
        // The match is case sensitive, so "losed" catches both "closed" and "disabledAndClosed".
        // The chrome disappears on entering the state, while the fade may still be running.
        part("chrome")->setVisible(!to.contains("losed"));
    }
    void styleChanged(const QString &name) override { styleChanges << name; }

public:
    void paint(QPainter &p, const QRect &r) override
    {
        // Nothing is painted until a colour is set. It is read as text, so it has to be in a form
        // QColor parses, such as "#ff0000".
        const QVariant bg = style("backgroundColor");
        if (!bg.isValid())
            return;
        QColor c(bg.toString());
        c.setAlphaF(style("backgroundAlpha", 1.0).toReal());
        p.fillRect(r, c);
    }
};
} // namespace

class tst_PopUpContainer : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function. Without it the stage set in one test, or the
    // 150 set in another, would carry over into the next.
    void init()
    {
        EventDispatcher::resetForTest();
        PopUpContainer::setFadeDurationForTest(0);
    }

    void opensInTheWindowsPopUpLayer()
    {
        QWidget window;
        window.resize(480, 800);
        auto *view = new QWidget(&window);
        view->setGeometry(window.rect());
        window.show();

        // Made without a parent: open() puts it under the window, which from then on deletes it as
        // its child.
        auto *popup = new PopUpContainer;
        popup->setGeometry(40, 300, 400, 160);
        popup->open(view, true);
        QVERIFY(popup->isOpen());
        QCOMPARE(popup->parentWidget(), &window);
        QCOMPARE(popup->geometry(), QRect(40, 300, 400, 160));
        QVERIFY(popup->isVisible());
        auto overlays = window.findChildren<ModalOverlay *>();
        QCOMPARE(overlays.size(), 1);
        QCOMPARE(overlays.first()->geometry(), window.rect());
        // The pop-up is on top, the overlay between it and the view.
        QCOMPARE(window.childAt(10, 10), overlays.first());
        // The pop-up spans x 40 to 439 and y 300 to 459, so (50, 310) hits it and (10, 10) does
        // not.
        QCOMPARE(window.childAt(50, 310), popup);
        window.resize(800, 480);
        QCOMPARE(overlays.first()->geometry(), window.rect());

        // Opening again while open changes nothing; closing removes the overlay.
        popup->open(view, false);
        // The second open() passed false, yet the pop-up keeps the modality of the first.
        QVERIFY(popup->isModal());
        QSignalSpy closed(popup, &PopUpContainer::closed);
        popup->close();
        QVERIFY(closed.wait(10000));
        QVERIFY(!popup->isVisible());
        // The overlay may go a little later than the closed signal, so its removal is polled for.
        QTRY_VERIFY_WITH_TIMEOUT(window.findChildren<ModalOverlay *>().isEmpty(), 10000);

        // A non-modal pop-up has no overlay.
        popup->open(view, false);
        QVERIFY(window.findChildren<ModalOverlay *>().isEmpty());
        QCOMPARE(window.childAt(10, 10), view);
    }

    void popUpEventsReachTheStageNotTheApp()
    {
        QObject stage;
        EventDispatcher::setStage(&stage);
        QWidget app; // the application object, top of the window
        app.resize(480, 800);
        app.show();
        auto *popup = new PopUpContainer;
        auto *label = new QLabel("x");
        popup->setContent(label);
        // The pop-up becomes a child of the window it opens in. An event that simply climbed the
        // widget parents would therefore go from label to pop-up to app, and the checks below show
        // that it goes to the stage instead.
        popup->open(&app);

        bool appHeard = false, stageHeard = false, popupHeard = false;
        EventDispatcher::addEventListener(&app, "phone host quit", [&](UiEvent &) { appHeard = true; });
        EventDispatcher::addEventListener(&stage, "phone host quit", [&](UiEvent &) { stageHeard = true; });
        EventDispatcher::addEventListener(popup, "phone host quit", [&](UiEvent &) { popupHeard = true; });
        UiEvent quit("phone host quit", true);
        EventDispatcher::dispatchEvent(label, quit);
        QVERIFY(popupHeard);
        QVERIFY(stageHeard);
        QVERIFY(!appHeard);
    }

    void closeNotificationFollowsTheFade()
    {
        PopUpContainer::setFadeDurationForTest(150);
        QWidget window;
        window.resize(480, 800);
        window.show();
        auto *popup = new PopUpContainer;
        auto *skin = new FadeSkin;
        popup->setSkin(skin);
        popup->open(&window);
        QCOMPARE(popup->skinState(), QString("normal"));
        // Without this wait, the running transition checked after close() could be the opening
        // fade instead of the closing one.
        QTRY_VERIFY_WITH_TIMEOUT(!skin->isTransitionRunning(), 10000); // the opening fade

        QStringList order;
        bool closeCommit = false;
        QVariant closeData;
        EventDispatcher::addEventListener(popup, PopUpEvent::CLOSE, [&](UiEvent &e) {
            auto &pe = static_cast<PopUpEvent &>(e);
            // A failing QVERIFY returns from this lambda alone, not from the test. "close" would
            // then be missing from the order and the comparison further down would fail.
            QVERIFY(!pe.bubbles());
            closeCommit = pe.commit();
            closeData = pe.data();
            order << "close";
        });
        EventDispatcher::addEventListener(popup, "confirm", [&](UiEvent &) { order << "confirm"; });
        QSignalSpy closed(popup, &PopUpContainer::closed);

        // As a message pop-up's OK does: begin closing, then raise "confirm" at once.
        popup->close(true, QVariant(42));
        UiEvent confirm("confirm");
        EventDispatcher::dispatchEvent(popup, confirm);
        // close() returns before its notification is sent, so "confirm" is heard first although it
        // was raised second. Listeners may rely on this order.
        QCOMPARE(order, QStringList({"confirm"}));
        QVERIFY(popup->isClosing());
        QCOMPARE(popup->skinState(), QString("closed"));
        QVERIFY(skin->isTransitionRunning());
        QVERIFY(!skin->part("chrome")->isVisible());

        popup->close(); // a second close while closing is ignored
        QVERIFY(closed.wait(10000));
        QCOMPARE(order, QStringList({"confirm", "close"}));
        QCOMPARE(closed.size(), 1);
        // The commit flag and the data come from the first close(); the ignored one, called
        // without arguments, has not replaced them with defaults.
        QCOMPARE(closed.first().at(0).toBool(), true);
        QCOMPARE(closed.first().at(1).toInt(), 42);
        QVERIFY(closeCommit);
        QCOMPARE(closeData.toInt(), 42);
        QVERIFY(!popup->isOpen());
        QVERIFY(!skin->isTransitionRunning());
        // Leaves time for a second, late notification to show up.
        QTest::qWait(50);
        QCOMPARE(closed.size(), 1);
    }

    void reopeningWhileClosingCancelsTheClose()
    {
        PopUpContainer::setFadeDurationForTest(200);
        QWidget window;
        window.resize(300, 300);
        window.show();
        auto *popup = new PopUpContainer;
        popup->setSkin(new FadeSkin);
        popup->open(&window);
        popup->close();
        popup->open(&window);
        QSignalSpy closed(popup, &PopUpContainer::closed);
        // Waits well past the 200 of the fade, so a close that was still pending would be caught.
        // Here a timeout is the success.
        QVERIFY(!closed.wait(500));
        QVERIFY(popup->isOpen());
        QCOMPARE(popup->skinState(), QString("normal"));
    }

    void skinPartsStatesAndStyles()
    {
        QWidget window;
        window.resize(200, 200);
        window.show();
        auto *popup = new PopUpContainer;
        popup->setGeometry(0, 0, 100, 50);
        // A QPointer turns null when its object is deleted, which is how the test can tell later
        // that the content outlived the first skin.
        QPointer<QLabel> content = new QLabel("hello");
        popup->setContent(content);
        QCOMPARE(content->parentWidget(), popup); // no skin yet: the content fills the pop-up

        auto *first = new FadeSkin;
        popup->setSkin(first);
        QCOMPARE(content->parentWidget(), first->part("contentGroup"));
        QCOMPARE(first->partNames(), QStringList({"chrome", "contentGroup"}));
        popup->open(&window);

        // Styles reach the skin, which paints with them.
        popup->setStyle("backgroundColor", "#ff0000");
        popup->setStyle("backgroundAlpha", 1.0);
        QCOMPARE(first->styleChanges, QStringList({"backgroundColor", "backgroundAlpha"}));
        // The content and the chrome lie over the pop-up's own surface. Both are hidden so that
        // the pixel in the middle is one the skin painted.
        content->hide();
        first->part("chrome")->hide();
        const QImage img = popup->grab().toImage();
        QCOMPARE(QColor(img.pixel(img.width() / 2, img.height() / 2)), QColor(Qt::red));
        content->show();

        // Disabled states.
        popup->setEnabled(false);
        QCOMPARE(popup->skinState(), QString("disabled"));
        popup->setEnabled(true);
        QCOMPARE(popup->skinState(), QString("normal"));

        // Replacing the skin at run time keeps the content and enters the current state at once.
        QPointer<QWidget> oldChrome = first->part("chrome");
        auto *second = new FadeSkin;
        popup->setSkin(second);
        // The old skin's parts are already deleted when setSkin() returns, not at some later turn
        // of the event loop.
        QVERIFY(!oldChrome);
        QVERIFY(content); // survived the old skin's parts
        QCOMPARE(popup->skin(), second);
        QCOMPARE(content->parentWidget(), second->part("contentGroup"));
        QCOMPARE(second->currentState(), QString("normal"));
        QVERIFY(!second->isTransitionRunning());
        QVERIFY(second->part("chrome")->isVisible());
    }

    void viewStatesAnnounceRealChanges()
    {
        ViewStates states(nullptr, {"phone", "tablet", "phone480"});
        QCOMPARE(states.currentState(), QString("phone"));
        QSignalSpy spy(&states, &ViewStates::currentStateChanged);
        QVERIFY(states.setCurrentState("tablet"));
        // Setting the current state again succeeds but is not announced, and an unknown name is
        // refused and leaves the state alone. Of the three calls, just the first one emits a
        // signal, with the old and the new name.
        QVERIFY(states.setCurrentState("tablet"));
        QVERIFY(!states.setCurrentState("desk"));
        QCOMPARE(states.currentState(), QString("tablet"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first(), QVariantList({"phone", "tablet"}));
    }
};

QTEST_MAIN(tst_PopUpContainer)
#include "tst_popupcontainer.moc"
