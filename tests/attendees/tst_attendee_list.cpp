/*
 * Drives the attendee list widget from the data side and the mouse side, then checks its grid skin
 * alone. Most tests start with setUp, which fills the collection in ApplicationCache through
 * changeAttendee. Lists built afterwards show those records through their own sorted model, so a
 * later change to the collection reaches each open list. Results come back in two ways: as cell
 * data read from the sorted model, and as events caught by listeners on the list or its parent.
 * Configuration, collection and dispatcher are process-wide, so they are reset between tests.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/CustomToolTip.h"
#include "broadcaster/component/renderer/AttendeeRoleCellItemRenderer.h"
#include "broadcaster/component/renderer/ChatStatusCellItemRenderer.h"
#include "broadcaster/event/AttendeeListChangeEvent.h"
#include "broadcaster/event/ChatStatusChangeEvent.h"
#include "broadcaster/model/Attendee.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/AttendeeSortModel.h"
#include "broadcaster/skin/DataGridAttendeeSkin.h"
#include "broadcaster/skin/renderer/CustomDataHeaderRenderer.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Skin.h"
#include "platform/ui/SkinPart.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>

// The attendee list's grid, cells and skin, fed through the application-wide collection.
class tst_AttendeeList : public QObject
{
    Q_OBJECT

    static QVariantMap entry(const QString &id, const QString &name, const QString &type,
                             bool blocked = false)
    {
        // The blocked flag is the reverse of what the record stores: an entry with chatBlocked
        // true ends up with enableChat() false and a cell state of "inActive".
        return {{"id", id}, {"userName", name}, {"userType", type}, {"chatBlocked", blocked}};
    }
    void setUp(int role, const QString &device)
    {
        // Both hold process-wide state, so they are emptied before the new configuration and
        // attendees go in. Otherwise records or listeners left by an earlier test would change row
        // counts and event lists.
        ApplicationCache::resetForTest();
        EventDispatcher::resetForTest();
        // Without a fade the checks can compare states straight after a change. The value is
        // static, so it stays in force for the tests that run later.
        Skin::setDefaultFadeDuration(0);
        auto *config = new BroadcasterConfig;
        config->setUserType(role);
        config->setDeviceType(device);
        ApplicationCache::setConfiguration(config);
        AttendeeCollection *list = ApplicationCache::attendees();
        // The arrival order h, c, a, z, s is deliberately not alphabetical, so a list that merely
        // kept it would fail the sort checks. Zed starts blocked, and Seven has the type "7",
        // which matches no known role and is expected to be shown as Audience.
        list->changeAttendee(entry("h", "Hanna Host", "host"));
        list->changeAttendee(entry("c", "Carl", "candidate"));
        list->changeAttendee(entry("a", "Ann", "audience"));
        list->changeAttendee(entry("z", "Zed", "audience", true));
        list->changeAttendee(entry("s", "Seven", "7"));
    }
    static QStringList names(const AttendeeList &view)
    {
        // Reads the list's sorted model instead of the collection, so the names come out in the
        // order the user sees.
        QStringList out;
        const QAbstractItemModel *m = view.sortedModel();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    static QModelIndex chatIndex(const AttendeeList &view, const QString &name)
    {
        // Looks the row up by its displayed name and returns the chat cell of the same row. The
        // first match wins, and an unknown name gives an invalid index. Callers fetch the index
        // afresh for each use, because a row can move when the data changes.
        const QAbstractItemModel *m = view.sortedModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == name)
                return m->index(r, AttendeeCollection::ChatColumn);
        return {};
    }
    static void click(AttendeeList &view, const QModelIndex &index)
    {
        // visualRect() is given in viewport coordinates, so the click must go to the viewport and
        // not to the grid itself. The view has to be shown and laid out first, and large enough
        // for the cell to lie inside the visible area.
        GridView *grid = view.grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

private slots:
    // Runs after each test and each data row, also when a check fails and returns early. The views
    // are locals of the test and so are already destroyed when the cache is emptied.
    void cleanup() { ApplicationCache::resetForTest(); }

    void gridSortedWithoutSelection()
    {
        setUp(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_PHONE);
        AttendeeList view;
        QCOMPARE(view.selectionMode(), QStringLiteral("none"));
        QCOMPARE(view.grid()->selectionMode(), QAbstractItemView::NoSelection);
        // The names arrived as Hanna Host, Carl, Ann, Zed, Seven, so this order shows that the
        // list sorts by name from the start, without a header click.
        QCOMPARE(names(view), (QStringList{"Ann", "Carl", "Hanna Host", "Seven", "Zed"}));
        QVERIFY(view.grid()->hasRowBackground());
        QCOMPARE(view.grid()->palette().color(QPalette::Text), QColor(0x6b, 0x6b, 0x6b));
        // Reversing the name sort; clicks on the role or chat header sort nothing.
        view.resize(480, 600);
        view.show();
        // Synthetic clicks need laid-out header sections, which exist reliably only once the
        // window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView *header = view.grid()->horizontalHeader();
        // The list already sorts names ascending, so one click on that header turns the order
        // round and brings Zed to the top. The point lies ten pixels inside the section, clear of
        // the border, where a header can take a press as the start of a resize.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
        QCOMPARE(names(view).first(), QStringLiteral("Zed"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
        // Indicator and rows are checked separately: a header that kept its arrow but still
        // re-sorted the rows would pass the first check and fail the second.
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(names(view).first(), QStringLiteral("Zed"));
    }

    void cells_data()
    {
        // The same attendee is looked at twice, first by a host and then by an audience member.
        // The host's tip names an action where a click would do something, and such tips are 105
        // wide; tips that only tell the status are 90 wide.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("roleTip");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("hostTip");
        QTest::addColumn<int>("hostTipWidth");
        QTest::addColumn<QString>("viewerTip");
        // A host cannot switch off the chat of another host or of a candidate, so even the host's
        // view gets the plain status text for these two rows.
        QTest::newRow("host") << "Hanna Host"
                              << "Host"
                              << "active"
                              << "Chat is enabled" << 90 << "Chat is enabled";
        QTest::newRow("candidate") << "Carl"
                                   << "Candidate"
                                   << "active"
                                   << "Chat is enabled" << 90 << "Chat is enabled";
        QTest::newRow("audience") << "Ann"
                                  << "Audience"
                                  << "active"
                                  << "Click to disable chat" << 105 << "Chat is enabled";
        // State and action are opposites here: chat is off, so the host is offered to enable it
        // while the viewer reads that it is disabled.
        QTest::newRow("blocked") << "Zed"
                                 << "Audience"
                                 << "inActive"
                                 << "Click to enable chat" << 105 << "Chat is disabled";
        // An unknown role is treated as audience in every respect, so the host can also switch
        // this attendee's chat.
        QTest::newRow("unknown role") << "Seven"
                                      << "Audience"
                                      << "active"
                                      << "Click to disable chat" << 105 << "Chat is enabled";
    }
    void cells()
    {
        QFETCH(QString, name);
        QFETCH(QString, roleTip);
        QFETCH(QString, state);
        QFETCH(QString, hostTip);
        QFETCH(int, hostTipWidth);
        QFETCH(QString, viewerTip);
        setUp(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        AttendeeList hostView;
        // Taken from this list's own sorted model. The second list below has a model of its own,
        // so its index is looked up again there.
        const QModelIndex chat = chatIndex(hostView, name);
        QVERIFY(hostView.isChatColumnEditable());
        QCOMPARE(ChatStatusCellItemRenderer::stateFor(chat), state);
        // The factory returns a tool tip that the caller must delete, hence the unique_ptr. The
        // role cell is reached as a sibling of the chat cell in the same row.
        std::unique_ptr<CustomToolTip> role(AttendeeRoleCellItemRenderer::createToolTip(
            chat.siblingAtColumn(AttendeeCollection::RoleColumn)));
        QCOMPARE(role->text(), roleTip);
        QCOMPARE(role->size(), QSize(50, 20));
        QCOMPARE(role->toolTipFontSize(), 10);
        std::unique_ptr<CustomToolTip> tip(hostView.chatCell()->createToolTip(chat));
        QCOMPARE(tip->text(), hostTip);
        QCOMPARE(tip->size(), QSize(hostTipWidth, 20));
        // Assigning the text does nothing; only setTextManually does.
        tip->setText("other");
        QCOMPARE(tip->text(), hostTip);

        // The role changes before the second list is built, because that list is the one expected
        // to start with a read-only chat column.
        ApplicationCache::configuration()->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
        AttendeeList viewerView;
        QVERIFY(!viewerView.isChatColumnEditable());
        std::unique_ptr<CustomToolTip> viewerTipBox(
            viewerView.chatCell()->createToolTip(chatIndex(viewerView, name)));
        QCOMPARE(viewerTipBox->text(), viewerTip);
        // A viewer never gets a "Click to" text, so the width stays at 90 even for Ann and Zed,
        // whose tips are 105 wide for a host.
        QCOMPARE(viewerTipBox->width(), 90);
        // An index that points at no attendee must still yield a state, and it counts as chat off.
        QCOMPARE(ChatStatusCellItemRenderer::stateFor(QModelIndex()), QStringLiteral("inActive"));
    }

    void chatCellClicks()
    {
        setUp(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        AttendeeList view;
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QList<QPair<QString, bool>> events;
        EventDispatcher::addEventListener(&view, ChatStatusChangeEvent::CHAT_STATUS_CHANGE, [&](UiEvent &e) {
            // The static_cast relies on this event name being raised only with a
            // ChatStatusChangeEvent.
            auto &c = static_cast<ChatStatusChangeEvent &>(e);
            // A failed QVERIFY returns from the lambda only, not from the test. The event is then
            // not recorded, so the comparison of the list fails as well.
            QVERIFY(c.bubbles());
            events.append({c.userId(), c.enabled()});
        });
        // Clicks on a host or candidate cell must stay silent, even though the column is editable
        // for this user.
        click(view, chatIndex(view, "Hanna Host"));
        click(view, chatIndex(view, "Carl"));
        QVERIFY(events.isEmpty());
        click(view, chatIndex(view, "Ann"));
        click(view, chatIndex(view, "Zed"));
        click(view, chatIndex(view, "Seven"));
        // The event carries the wanted flag, not the current one: Ann can chat, so a click asks
        // for false; Zed is blocked, so it asks for true.
        QCOMPARE(events, (QList<QPair<QString, bool>>{{"a", false}, {"z", true}, {"s", false}}));
        // The cell shows the server's flag: nothing changes until "user_map" says so.
        QVERIFY(ApplicationCache::attendees()->find("a")->enableChat());
        // The id "a" is already known, so this updates the existing record instead of adding a
        // second Ann. The next click then asks for true, the reverse of the new flag.
        ApplicationCache::attendees()->changeAttendee(entry("a", "Ann", "audience", true));
        QCOMPARE(ChatStatusCellItemRenderer::stateFor(chatIndex(view, "Ann")), QStringLiteral("inActive"));
        click(view, chatIndex(view, "Ann"));
        QCOMPARE(events.last(), (QPair<QString, bool>{"a", true}));

        // Where no flip reaches the server the column is not editable.
        events.clear();
        view.setChatColumnEditable(false);
        click(view, chatIndex(view, "Ann"));
        QVERIFY(events.isEmpty());
    }

    void changeReportsAndStates()
    {
        setUp(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_PHONE);
        // Both lists are children of this widget, so one listener on it receives the reports of
        // both. They are declared after it and so are destroyed first, which keeps the parent from
        // deleting objects on the stack.
        QWidget parent;
        AttendeeList first(&parent);
        AttendeeList second(&parent);
        QList<QPair<int, bool>> reports;
        EventDispatcher::addEventListener(&parent, AttendeeListChangeEvent::ATTENDEE_LIST_CHANGE,
                                          [&](UiEvent &e) {
                                              auto &c = static_cast<AttendeeListChangeEvent &>(e);
                                              reports.append({c.listLength, c.viewEnabled});
                                          });
        AttendeeCollection *list = ApplicationCache::attendees();
        list->changeAttendee(entry("n", "New", "audience"));
        QCOMPARE(reports, (QList<QPair<int, bool>>{{6, true}, {6, true}})); // one per list
        reports.clear();
        // The length stays at six here: a change to a field of one record is reported too, again
        // once per list.
        list->find("n")->setEnableChat(false);
        QCOMPARE(reports.size(), 2);

        // Off for an audience member: the notice shows; host and candidate lists never switch off.
        first.setEnableAttendeeList(false);
        QCOMPARE(first.currentState(), AttendeeList::STATE_DISABLE_LIST);
        reports.clear();
        list->removeAll();
        // Emptying the collection gives one report per list, not one per removed attendee. Each
        // carries its own list's flag: the first is switched off, the second still on.
        QCOMPARE(reports, (QList<QPair<int, bool>>{{0, false}, {0, true}}));
        first.setEnableAttendeeList(true);
        QCOMPARE(first.currentState(), AttendeeList::STATE_ENABLE_LIST);
        // The second list was built for an audience member and still refuses to switch off, so the
        // role is read from the configuration when the call is made, not when the list is built.
        ApplicationCache::configuration()->setUserType(AppConstants::ROLE_TYPE_CANDIDATE);
        second.setEnableAttendeeList(false);
        QCOMPARE(second.currentState(), AttendeeList::STATE_ENABLE_LIST);
    }

    void skin()
    {
        // Rows alternate between white and black; rgb() leaves out the alpha, which is checked
        // separately below.
        QCOMPARE(DataGridAttendeeSkin::rowColor(0).rgb(), QColor(Qt::white).rgb());
        QCOMPARE(DataGridAttendeeSkin::rowColor(1).rgb(), QColor(Qt::black).rgb());
        QCOMPARE(DataGridAttendeeSkin::rowColor(2).rgb(), QColor(Qt::white).rgb());
        // QColor stores alpha as an integer, so 0.03 does not come back exactly. Rounded to 8 bits
        // it would be 8/255, about 0.0314, which is still within the tolerance of 0.005.
        QVERIFY(qFuzzyCompare(DataGridAttendeeSkin::rowColor(1).alphaF(), 0.03f) ||
                qAbs(DataGridAttendeeSkin::rowColor(1).alphaF() - 0.03) < 0.005);

        DataGrid grid;
        auto *skin = new DataGridAttendeeSkin;
        grid.setSkin(skin);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.minimumSize(), QSize(89, 84));
        QCOMPARE(skin->grid()->geometry(), QRect(0, 0, 300, 200));
        grid.setStyle("borderVisible", true);
        // A visible border takes one pixel on each side: the origin moves to (1, 1), and the size
        // drops from 300 by 200 to 298 by 198.
        QCOMPARE(skin->grid()->geometry(), QRect(1, 1, 298, 198));
        QCOMPARE(skin->background()->geometry(), QRect(1, 1, 298, 198));
        QVERIFY(skin->border()->isHidden());
        grid.setStyle("borderVisible", false);
        QCOMPARE(skin->background()->geometry(), QRect(0, 0, 300, 200));
        grid.setEnabled(false);
        QCOMPARE(grid.skinState(), QStringLiteral("disabled"));
        QCOMPARE(skin->stateOpacity("disabled"), 0.5);

        // The header's arrow and tint.
        CustomDataHeaderRenderer *header = skin->headerRenderer();
        // The cells stay empty; the model is there only to give the header columns to sort by.
        QStandardItemModel model(2, 3);
        skin->grid()->setModel(&model);
        skin->grid()->sortByColumn(0, Qt::AscendingOrder);
        QVERIFY(header->arrowPointsUp(0));
        skin->grid()->sortByColumn(0, Qt::DescendingOrder);
        QVERIFY(!header->arrowPointsUp(0));
        // Column 1 is not the sorted one, so false here means that no upward arrow applies, not
        // that the column is sorted descending.
        QVERIFY(!header->arrowPointsUp(1));
        const QColor plain = header->tintedFill();
        grid.setStyle("chromeColor", 0xD0C8CCu);
        // The tint shifts each channel by its distance from the neutral 0xCC: 0xD0 adds 4, 0xC8
        // takes away 4 and 0xCC changes nothing. That is why setting 0xCCCCCC afterwards gives the
        // plain fill back.
        QCOMPARE(header->tintedFill(), QColor(plain.red() + 4, plain.green() - 4, plain.blue()));
        grid.setStyle("chromeColor", 0xCCCCCCu);
        QCOMPARE(header->tintedFill(), plain);

        QSignalSpy lines(header, &CustomDataHeaderRenderer::maxDisplayedLinesChanged);
        QSignalSpy arrows(header, &CustomDataHeaderRenderer::sortIndicatorChanged);
        // One line and a null arrow are the values the header starts with, and setting a property
        // to the value it already has must not emit its change signal.
        header->setMaxDisplayedLines(1);
        header->setSortIndicator(nullptr);
        QCOMPARE(lines.size() + arrows.size(), 0);
        header->setMaxDisplayedLines(2);
        auto arrow = std::make_shared<CustomDataHeaderRenderer::SortArrow>();
        header->setSortIndicator(arrow);
        // The same pointer is set a second time, so only the first call counts and the spy holds a
        // single signal.
        header->setSortIndicator(arrow);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(arrows.size(), 1);
        QCOMPARE(CustomDataHeaderRenderer::defaultSortIndicator()->path.boundingRect(), QRectF(0, 0, 7, 7));
    }
};

QTEST_MAIN(tst_AttendeeList)
#include "tst_attendee_list.moc"
