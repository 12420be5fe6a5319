/*
 * Drives the input helpers and small widgets with synthetic events and checks what they report.
 * HardwareKeys turns key presses into KEY_DOWN events on the dispatcher's stage and runs its
 * default action unless a listener prevents it. SwipeRecognizer watches a widget together with its
 * children and reports drags as signals. Dispatcher listeners are shared by the whole process and
 * their lambdas refer to locals, so init clears them before each test function.
 */
#include <QtTest>

#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/KeyboardUiEvent.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/ToggleSwitch.h"

#include <QLineEdit>
#include <QPushButton>

class tst_Controls : public QObject
{
    Q_OBJECT

private slots:
    void init() { EventDispatcher::resetForTest(); }

    // QtTest runs the test of the same name once for each row. Escape, F2 and F3 must arrive as
    // Back, Menu and Search, so listeners need to know only those three codes.
    void hardwareKeysReachTheStage_data()
    {
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("delivered");
        QTest::newRow("back") << int(Qt::Key_Back) << int(Qt::Key_Back);
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::Key_Back);
        QTest::newRow("menu") << int(Qt::Key_Menu) << int(Qt::Key_Menu);
        QTest::newRow("f2") << int(Qt::Key_F2) << int(Qt::Key_Menu);
        QTest::newRow("search") << int(Qt::Key_Search) << int(Qt::Key_Search);
        QTest::newRow("f3") << int(Qt::Key_F3) << int(Qt::Key_Search);
    }
    void hardwareKeysReachTheStage()
    {
        QFETCH(int, pressed);
        QFETCH(int, delivered);
        HardwareKeys keys;
        QList<int> defaults;
        keys.setDefaultAction([&](int k) { defaults << k; });
        QWidget window;
        auto *edit = new QLineEdit(&window);
        window.show();
        edit->setFocus();
        QList<int> heard;
        EventDispatcher::addEventListener(EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN,
                                          [&](UiEvent &e) {
                                              heard << static_cast<KeyboardUiEvent &>(e).keyCode();
                                              QVERIFY(e.cancelable());
                                          });
        // The key goes to the line edit and nothing connects keys to the window, so HardwareKeys
        // has to pick it up on its own.
        QTest::keyClick(edit, Qt::Key(pressed));
        QCOMPARE(heard, QList<int>({delivered}));
        // No listener prevented it, so the default action runs too, and with the translated code:
        // Escape arrives as Back.
        QCOMPARE(defaults, QList<int>({delivered}));
        QTest::keyClick(edit, Qt::Key_A); // ordinary keys go to the widget
        QCOMPARE(edit->text(), QString("a"));
        // Still one entry: the letter was not announced on the stage.
        QCOMPARE(heard.size(), 1);
    }

    void higherPriorityListenerConsumesTheKey()
    {
        HardwareKeys keys;
        int defaults = 0;
        keys.setDefaultAction([&](int) { ++defaults; });
        QStringList order;
        QObject *stage = EventDispatcher::stage();
        EventDispatcher::addEventListener(stage, KeyboardUiEvent::KEY_DOWN,
                                          [&](UiEvent &) { order << "screen"; });
        bool listOpen = true;
        // Added after the screen listener but with priority 1000 against the default 0, so it runs
        // first and can keep the key from the screen.
        EventDispatcher::addEventListener(
            stage, KeyboardUiEvent::KEY_DOWN,
            [&](UiEvent &e) {
                order << "select";
                if (listOpen && static_cast<KeyboardUiEvent &>(e).keyCode() == Qt::Key_Back) {
                    e.stopImmediatePropagation();
                    e.preventDefault();
                    listOpen = false;
                }
            },
            1000);
        // press returns false when a listener prevented the default. The first press closes the
        // list and ends there; the second finds listOpen false, passes both listeners and raises
        // defaults to 1.
        QVERIFY(!keys.press(Qt::Key_Back));
        QCOMPARE(order, QStringList({"select"}));
        QCOMPARE(defaults, 0);
        QVERIFY(keys.press(Qt::Key_Back));
        QCOMPARE(order, QStringList({"select", "select", "screen"}));
        QCOMPARE(defaults, 1);
    }

    void swipesOverChildren()
    {
        QWidget area;
        area.resize(480, 800);
        auto *button = new QPushButton("tap", &area);
        button->setGeometry(100, 300, 280, 200);
        area.show();
        SwipeRecognizer swipe(&area);
        QSignalSpy spy(&swipe, &SwipeRecognizer::swiped);
        QSignalSpy clicked(button, &QPushButton::clicked);

        // Positions are in the coordinates of w, the widget that gets the events.
        auto drag = [&](QWidget *w, QPoint from, QPoint to) {
            QTest::mousePress(w, Qt::LeftButton, {}, from);
            QTest::mouseMove(w, (from + to) / 2);
            QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        };
        // The drag goes 230 pixels left and 10 down; the press lands on the button, yet the
        // recognizer of the parent must report it.
        drag(button, QPoint(250, 100), QPoint(20, 110)); // on a child, leftwards
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.last().first().value<SwipeRecognizer::Direction>(), SwipeRecognizer::Left);
        drag(&area, QPoint(50, 100), QPoint(300, 90));
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().first().value<SwipeRecognizer::Direction>(), SwipeRecognizer::Right);
        drag(&area, QPoint(50, 100), QPoint(90, 100));  // too short
        // 200 pixels to the right would be far enough, but 300 downwards outweigh them.
        drag(&area, QPoint(50, 100), QPoint(250, 400)); // mostly vertical
        QCOMPARE(spy.size(), 2);
        // Taken after the drags, so the check measures the tap alone, whatever the drag on the
        // button did to the count.
        const int clicksBefore = clicked.size();
        QTest::mouseClick(button, Qt::LeftButton); // a tap is still a tap
        QCOMPARE(clicked.size(), clicksBefore + 1);
        QCOMPARE(spy.size(), 2);
    }

    void swipesByFractionOfTheWidget()
    {
        QWidget area;
        area.resize(500, 800);
        auto *source = new QWidget(&area);
        source->setGeometry(0, 600, 500, 200);
        area.show();
        SwipeRecognizer swipe(&area);
        // A fifth of 500 by 800 makes the limits 100 pixels across and 160 down. The cases below
        // sit on them: 100 counts and 99 does not, 160 counts and 159 does not.
        swipe.setRelativeDistance(0.2);
        // Presses on the drag source start no swipe.
        swipe.setPressFilter([source](QWidget *pressed) { return pressed != source; });
        QSignalSpy offsets(&swipe, &SwipeRecognizer::swipedOffsets);
        QSignalSpy horizontal(&swipe, &SwipeRecognizer::swiped);
        auto drag = [&](QWidget *w, QPoint from, QPoint to) {
            QTest::mousePress(w, Qt::LeftButton, {}, from);
            QTest::mouseMove(w, (from + to) / 2);
            QTest::mouseRelease(w, Qt::LeftButton, {}, to);
        };
        const struct
        {
            QPoint from, to;
            // Expected direction on each axis: -1 is left or up, 1 is right or down, 0 is none.
            // With both at 0 no signal may come.
            int x, y;
        } cases[] = {
            {{400, 100}, {300, 100}, -1, 0}, // exactly a fifth of the width
            {{300, 100}, {401, 100}, 1, 0},
            {{300, 100}, {399, 100}, 0, 0},  // short of it: nothing
            {{250, 400}, {250, 240}, 0, -1}, // a fifth of the height
            {{250, 200}, {250, 359}, 0, 0},
            {{100, 100}, {300, 300}, 1, 1}, // both axes: reported both, horizontal for swiped
        };
        int expected = 0;
        for (const auto &c : cases) {
            drag(&area, c.from, c.to);
            if (c.x || c.y) {
                ++expected;
                QCOMPARE(offsets.size(), expected);
                QCOMPARE(offsets.last(), (QList<QVariant>{c.x, c.y}));
            }
            // Checked for silent cases as well, where a surplus signal would show.
            QCOMPARE(offsets.size(), expected);
        }
        // swiped reports only the horizontal part: two sideways cases and the diagonal one make
        // three, while the upward drag appears in offsets alone.
        QCOMPARE(horizontal.size(), 3);
        // 390 pixels is well over the limit of 100, so only the press filter can hold this one
        // back.
        drag(source, QPoint(400, 100), QPoint(10, 100));
        QCOMPARE(offsets.size(), expected);
        drag(&area, QPoint(400, 100), QPoint(10, 100)); // a press elsewhere swipes again
        QCOMPARE(offsets.size(), expected + 1);
    }

    void toggleSwitchAndBusyIndicator()
    {
        ToggleSwitch sw;
        sw.resize(100, 40);
        sw.show();
        QSignalSpy changed(&sw, &ToggleSwitch::changed);
        QTest::mouseClick(&sw, Qt::LeftButton);
        QVERIFY(sw.isSelected());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().first().toBool(), true);
        sw.setSelected(false); // set by code: no change from the user
        QVERIFY(!sw.isSelected());
        QCOMPARE(changed.size(), 1);
        const QImage off = sw.grab().toImage();
        sw.setSelected(true);
        // Compares the two states with each other rather than with stored pictures, so the look
        // may change as long as on and off differ.
        QVERIFY(sw.grab().toImage() != off);

        BusyIndicator busy;
        // Spinning follows visibility: show starts it and hide stops it, with no separate call.
        QVERIFY(!busy.isSpinning());
        busy.show();
        QVERIFY(busy.isSpinning());
        busy.hide();
        QVERIFY(!busy.isSpinning());
    }
};

QTEST_MAIN(tst_Controls)
#include "tst_controls.moc"
