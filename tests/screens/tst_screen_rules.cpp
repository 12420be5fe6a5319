/*
 * Table tests for the rules behind the video screens: window sizes in the main panel, the rows and
 * effects of the menu, and the reaction to hardware keys. The rules are called as plain functions
 * on numbers and roles, so no screen is built. The menu tests belong together: menuRows fixes
 * which row sits at which index for a role, and menuEffects fixes what choosing that index does.
 */
#include "broadcaster/AppConstants.h"
#include "broadcaster/model/HardwareKeyTable.h"
#include "broadcaster/model/MainPanelFitting.h"
#include "broadcaster/model/MenuIconType.h"
#include "broadcaster/model/MenuObj.h"
#include "broadcaster/model/MenuRows.h"

#include <QSignalSpy>
#include <QtTest>

// Needed so that these enums can be columns in the test tables.
Q_DECLARE_METATYPE(HardwareKeyTable::Screen)
Q_DECLARE_METATYPE(HardwareKeyTable::Action)
Q_DECLARE_METATYPE(MenuRows::Effect)

namespace {
constexpr int H = AppConstants::ROLE_TYPE_HOST, C = AppConstants::ROLE_TYPE_CANDIDATE,
              A = AppConstants::ROLE_TYPE_AUDIENCE;
}

class tst_ScreenRules : public QObject
{
    Q_OBJECT
private slots:
    // Windows aim at 4:3. A lone host gets the container less 2 in each direction, cut to shape:
    // 600x600 leaves a width of 598, and 598 * 3 / 4 gives 448. At 806x600 the shape is close
    // enough, so 804x598 is kept as it is. For a pair that is close enough the result is
    // different: nothing changes and the sizes stay unset.
    void tabletFitting_data()
    {
        QTest::addColumn<QSize>("container");
        QTest::addColumn<bool>("candidate");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QSize>("window");
        QTest::newRow("host alone, too wide") << QSize(1000, 600) << false << true << QSize(798, 598);
        QTest::newRow("host alone, too tall") << QSize(600, 600) << false << true << QSize(598, 448);
        QTest::newRow("host alone, within 10") << QSize(806, 600) << false << true << QSize(804, 598);
        QTest::newRow("pair, too tall") << QSize(1000, 600) << true << true << QSize(495, 373);
        QTest::newRow("pair, too wide") << QSize(2000, 600) << true << true << QSize(795, 598);
        QTest::newRow("pair, within 10") << QSize(1600, 600) << true << false << QSize();
    }
    void tabletFitting()
    {
        QFETCH(QSize, container);
        QFETCH(bool, candidate);
        QFETCH(bool, changed);
        QFETCH(QSize, window);
        const auto fit = MainPanelFitting::tablet(container.width(), container.height(), candidate);
        QCOMPARE(fit.changed, changed);
        QCOMPARE(fit.host, window);
        // Without a candidate the second size must stay a default QSize, which is invalid, rather
        // than 0x0.
        QCOMPARE(fit.candidate, candidate ? window : QSize());
        // A second fit over the same container gives the same sizes: nothing to loop on.
        const auto again = MainPanelFitting::tablet(container.width(), container.height(), candidate);
        QCOMPARE(again.host, fit.host);
    }

    // A lone host takes the full width, and the container shrinks to match: 480 * 3 / 4 = 360.
    // With a candidate, 600 of height gives each window 300 and so a width of 400; containerHeight
    // is then -1 rather than a height.
    void phoneFitting()
    {
        const auto alone = MainPanelFitting::phone(480, 700, false);
        QCOMPARE(alone.containerHeight, 360);
        QCOMPARE(alone.host, QSize(480, 360));
        QVERIFY(alone.candidate.isEmpty());
        const auto pair = MainPanelFitting::phone(480, 600, true);
        QCOMPARE(pair.containerHeight, -1);
        QCOMPARE(pair.host, QSize(400, 300));
        QCOMPARE(pair.candidate, QSize(400, 300));
    }

    // Host and candidate have five rows and the audience four, so from index 3 on the same
    // position means something different for each role.
    void menuRows_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("host") << H << QStringList{"Talk", "Help", "Scrolling Chat", "Settings", "Exit"};
        QTest::newRow("candidate") << C << QStringList{"Talk", "Help", "Scrolling Chat", "Camera", "Exit"};
        QTest::newRow("audience") << A << QStringList{"Talk", "Help", "Scrolling Chat", "Exit"};
    }
    void menuRows()
    {
        QFETCH(int, role);
        QFETCH(QStringList, names);
        QObject owner;
        const QList<MenuObj *> rows = MenuRows::build(role, "Talk", false, &owner);
        QStringList got;
        for (MenuObj *r : rows)
            got << r->name;
        QCOMPARE(got, names);
        QCOMPARE(rows[0]->iconType(), MenuIconType::ICON_TYPE_NONE);
        QCOMPARE(rows[0]->description, QString("Broadcaster title"));
        QCOMPARE(rows[2]->iconType(), MenuIconType::ICON_TYPE_OFF);
        QCOMPARE(rows.last()->iconType(), MenuIconType::ICON_TYPE_IMAGE);
        // The third argument of build() is the chat state: true gives the chat row the ON icon,
        // false above gave OFF.
        QCOMPARE(MenuRows::build(role, "Help", true, &owner)[2]->iconType(), MenuIconType::ICON_TYPE_ON);
        // A title equal to a row name still has no picture.
        QCOMPARE(MenuRows::build(role, "Help", true, &owner)[0]->iconType(), MenuIconType::ICON_TYPE_NONE);
    }

    void menuEffects_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("chatIcon");
        QTest::addColumn<MenuRows::Effect>("effect");
        // Rows 0 to 2 are the same for the three roles. The role number in the row name keeps the
        // names distinct.
        for (int role : {H, C, A}) {
            const QByteArray r = QByteArray::number(role);
            QTest::newRow("title " + r) << 0 << role << 3 << MenuRows::Nothing;
            QTest::newRow("help " + r) << 1 << role << 3 << MenuRows::ShowHelp;
            // The chat row acts on the icon it currently shows: 3 means chat is on, so choosing it
            // turns chat off, and 4 the reverse.
            QTest::newRow("chat on->off " + r) << 2 << role << 3 << MenuRows::ChatOff;
            QTest::newRow("chat off->on " + r) << 2 << role << 4 << MenuRows::ChatOn;
        }
        QTest::newRow("3 candidate") << 3 << C << 3 << MenuRows::SwitchCamera;
        QTest::newRow("3 host") << 3 << H << 3 << MenuRows::CloseThenAudienceSetting;
        // Index 3 is Exit for the audience but Settings for the host and Camera for the candidate,
        // so effect() can't work from the index alone.
        QTest::newRow("3 audience") << 3 << A << 3 << MenuRows::ExitApp;
        QTest::newRow("4 host") << 4 << H << 3 << MenuRows::CloseThenHostQuit;
        QTest::newRow("4 candidate") << 4 << C << 3 << MenuRows::ExitApp;
        // The audience menu ends at index 3; an index past the end has to be harmless.
        QTest::newRow("4 audience") << 4 << A << 3 << MenuRows::Nothing;
    }
    void menuEffects()
    {
        QFETCH(int, index);
        QFETCH(int, role);
        QFETCH(int, chatIcon);
        QFETCH(MenuRows::Effect, effect);
        QCOMPARE(MenuRows::effect(index, role, chatIcon), effect);
    }

    // Setting the value already held must not emit the signal; a real change emits it once.
    void iconTypeAnnounced()
    {
        MenuObj row("Scrolling Chat", "", MenuIconType::ICON_TYPE_ON);
        QSignalSpy spy(&row, &MenuObj::iconTypeChanged);
        row.setIconType(MenuIconType::ICON_TYPE_ON);
        QCOMPARE(spy.count(), 0);
        row.setIconType(MenuIconType::ICON_TYPE_OFF);
        QCOMPARE(spy.count(), 1);
    }

    void keyTable_data()
    {
        using K = HardwareKeyTable;
        QTest::addColumn<K::Screen>("screen");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("menuOpen");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<K::Action>("action");
        // Copied into int because a table value must have exactly its column's type; an
        // unconverted Qt::Key would not match.
        const int back = Qt::Key_Back, menu = Qt::Key_Menu, search = Qt::Key_Search;
        QTest::newRow("phone host back") << K::PhoneVideo << H << false << back << true << K::PhoneHostQuit;
        QTest::newRow("phone candidate back") << K::PhoneVideo << C << false << back << true << K::AskExit;
        QTest::newRow("phone audience back") << K::PhoneVideo << A << false << back << true << K::AskExit;
        // An open menu takes precedence: the same key without it asks the candidate whether to
        // exit.
        QTest::newRow("phone back, menu open") << K::PhoneVideo << C << true << back << true << K::CloseMenu;
        QTest::newRow("chat back") << K::Chat << A << false << back << true << K::PopSlideRight;
        QTest::newRow("chat back, menu open") << K::Chat << A << true << back << true << K::CloseMenu;
        QTest::newRow("attendee back") << K::Attendee << H << false << back << true << K::PopSlideLeft;
        // On the tablet the back key is left unconsumed, so it goes on to whatever handles it
        // next.
        QTest::newRow("tablet back") << K::TabletVideo << H << false << back << false << K::None;
        // The two results are independent: the menu closes and the key is still passed on. Search
        // is the reverse case, consumed without any action.
        QTest::newRow("tablet back, menu open")
            << K::TabletVideo << A << true << back << false << K::CloseMenu;
        QTest::newRow("menu") << K::PhoneVideo << A << false << menu << true << K::ToggleMenu;
        // The menu key toggles whether or not the menu is open, so the table has no separate
        // action for closing it by that key.
        QTest::newRow("menu, open") << K::TabletVideo << H << true << menu << true << K::ToggleMenu;
        QTest::newRow("search") << K::Chat << C << false << search << true << K::None;
        QTest::newRow("search, open") << K::PhoneVideo << C << true << search << true << K::None;
        QTest::newRow("other key") << K::PhoneVideo << H << false << int(Qt::Key_A) << false << K::None;
    }
    void keyTable()
    {
        QFETCH(HardwareKeyTable::Screen, screen);
        QFETCH(int, role);
        QFETCH(bool, menuOpen);
        QFETCH(int, key);
        QFETCH(bool, consumed);
        QFETCH(HardwareKeyTable::Action, action);
        const auto d = HardwareKeyTable::decide(screen, role, menuOpen, key);
        QCOMPARE(d.consumed, consumed);
        QCOMPARE(d.action, action);
    }
};

// Runs on QCoreApplication without a GUI, so the rules tested here must not create widgets.
QTEST_GUILESS_MAIN(tst_ScreenRules)
#include "tst_screen_rules.moc"
