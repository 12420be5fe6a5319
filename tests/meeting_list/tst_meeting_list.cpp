/*
 * Checks the meeting list from the text of a row up to the pop-up around it. A Host holds the
 * meetings, the list's model turns them into rows, and a tap on a row raises one of three events
 * that bubbles up to the pop-up. The look of a row follows the device type and scale factor, which
 * configure() puts into the shared ApplicationCache. It must therefore run before the renderer or
 * list under test is made. init() starts every test as a phone at scale 1, and cleanup() clears
 * the cache and the listeners.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/MeetingList.h"
#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/component/renderer/InteractiveIconItemRenderer.h"
#include "broadcaster/event/ListDecoratorClickEvent.h"
#include "broadcaster/event/ListIconClickEvent.h"
#include "broadcaster/event/ListLabelClickEvent.h"
#include "broadcaster/model/Host.h"
#include "broadcaster/model/MeetingListModel.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"

#include <QLabel>
#include <QListView>

namespace {
Meeting meeting(const QString &title, const QString &description = QString())
{
    Meeting m;
    m.title = title;
    m.description = description;
    return m;
}

// Records the three row events heard on one object.
struct RowEvents
{
    // Event types in order of arrival. Comparing the whole list with a single entry shows that a
    // tap raised the right event and no other.
    QStringList heard;
    // The listeners keep a pointer to this object, so it must stay where it was made while events
    // can still arrive; do not copy or return it.
    explicit RowEvents(QObject *on)
    {
        for (const QString &type :
             {ListIconClickEvent::LIST_ICON_CLICKED, ListDecoratorClickEvent::LIST_DECORATOR_CLICKED,
              ListLabelClickEvent::LIST_LABEL_CLICKED})
            EventDispatcher::addEventListener(on, type, [this](UiEvent &e) {
                // A failed check leaves the listener before the type is recorded, so an event with
                // the wrong flags is also missing from heard.
                QVERIFY(e.bubbles());
                QVERIFY(!e.cancelable());
                heard << e.type();
            });
    }
};
} // namespace

class tst_MeetingList : public QObject
{
    Q_OBJECT
private:
    void configure(const QString &deviceType, double scaleFactor)
    {
        // Resetting first lets a test call this again after init(), as rowStates() and
        // listStates() do, without keeping anything from the earlier setup.
        ApplicationCache::resetForTest();
        auto *config = new BroadcasterConfig;
        config->setDeviceType(deviceType);
        ApplicationCache::setConfiguration(config);
        ApplicationCache::setScaleFactor(scaleFactor);
    }

private slots:
    void init()
    {
        PopUpContainer::setFadeDurationForTest(0);
        configure(AppConstants::DEVICE_TYPE_PHONE, 1);
    }
    void cleanup()
    {
        EventDispatcher::resetForTest();
        ApplicationCache::resetForTest();
    }

    void formatString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("40 units whole") << QString(40, 'a') << QString(40, 'a');
        // The limit of 40 does not include the dots: 41 characters become 40 plus 3, so 43 are
        // shown.
        QTest::newRow("41 units cut") << QString(40, 'a') + 'b' << QString(40, 'a') + "...";
        QTest::newRow("empty") << QString("") << QString("");
        QTest::newRow("absent") << QString() << QString();
    }
    void formatString()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(InteractiveIconItemRenderer::formatString(text,
                                                           InteractiveIconItemRenderer::LABEL_LENGTH_CUT_OFF),
                 shown);
        // The same text goes in as title and as description, to show that the model cuts both
        // roles by the same rule as the renderer.
        Host host;
        host.setMeetingList(QList<Meeting>{meeting(text, text)});
        MeetingListModel model(&host);
        const QModelIndex row = model.index(0);
        QCOMPARE(row.data(MeetingListModel::LabelRole).toString(), shown);
        QCOMPARE(row.data(MeetingListModel::MessageRole).toString(), shown);
        // QString compares null and empty as equal, so the comparisons above cannot tell the last
        // two data rows apart. An absent text must stay null and an empty one must stay non-null.
        QCOMPARE(row.data(MeetingListModel::LabelRole).toString().isNull(), text.isNull());
    }

    void rowStates_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<double>("scaleFactor");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("largeInfoIcon");
        QTest::addColumn<QSize>("iconSize");
        QTest::addColumn<int>("titleFont");
        QTest::addColumn<double>("messageFont");
        QTest::addColumn<bool>("arrowRight");
        // The title grows with the scale factor, as every font does.
        QTest::newRow("phone") << "phone" << 1.0 << "phone" << false << QSize(64, 64) << 22 << 17.0 << false;
        // Fonts are multiplied by the scale factor, 22 * 1.5 = 33 and 17 * 1.5 = 25.5, so the
        // message size has to be a double.
        QTest::newRow("phone 480 dpi")
            << "phone" << 1.5 << "phone480" << true << QSize(95, 120) << 33 << 25.5 << true;
        // Scale 2 is back in the plain phone state, with the small icon at the same 64 by 64 as at
        // scale 1. The fonts still double to 44 and 34, and the arrow is the right-hand one, so
        // the arrow does not follow from the state alone.
        QTest::newRow("phone 640 dpi")
            << "phone" << 2.0 << "phone" << false << QSize(64, 64) << 44 << 34.0 << true;
        QTest::newRow("tablet") << "tablet" << 1.0 << "tablet" << true << QSize(120, 105) << 27 << 20.0
                                << true;
    }
    void rowStates()
    {
        QFETCH(QString, deviceType);
        QFETCH(double, scaleFactor);
        QFETCH(QString, state);
        QFETCH(bool, largeInfoIcon);
        QFETCH(QSize, iconSize);
        QFETCH(int, titleFont);
        QFETCH(double, messageFont);
        QFETCH(bool, arrowRight);
        configure(deviceType, scaleFactor);
        InteractiveIconItemRenderer row;
        // The height comes from the renderer itself, so the rectangles are tested in a row of the
        // size it asks for.
        const QRect box(0, 0, 480, row.rowHeight());
        QCOMPARE(row.currentState(), state);
        // Compares addresses, not pictures: the renderer has to hand out the shared asset itself.
        QVERIFY(row.icon() ==
                (largeInfoIcon ? &AssetConstants::ICON_INFO() : &AssetConstants::ICON_INFO_SMALL()));
        QCOMPARE(row.iconRect(box).size(), iconSize);
        // An icon or arrow reaching outside its row would be cut off or would overlap the next
        // row.
        QVERIFY(box.contains(row.iconRect(box)) && box.contains(row.decoratorRect(box)));
        QCOMPARE(row.titleFontSize(), titleFont);
        QCOMPARE(row.messageFontSize(), messageFont);
        QCOMPARE(row.decorator() == &AssetConstants::ICON_ARROW_RIGHT(), arrowRight);
    }

    void tapsRaiseOneEventByPosition()
    {
        Host host;
        host.setMeetingList(QList<Meeting>{meeting("first", "one"), meeting("second", "two")});
        MeetingListPopUp popUp(nullptr, &host);
        popUp.resize(480, 800);
        popUp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        MeetingList *list = popUp.meetingListPopup;
        QCOMPARE(list->model()->rowCount(), 2);
        QWidget *rows = list->meetingList->viewport();
        // The second row is used because its rectangle does not start at the top of the viewport,
        // so a hit test that forgot the row's offset would fail.
        const QRect row = list->rowRect(1);
        QCOMPARE(row.width(), rows->width());
        QCOMPARE(list->selectedIndex(), -1);

        RowEvents events(&popUp); // heard on the pop-up: the events bubble up to it
        // The tap points are derived from the renderer's own rectangles, so they move with the
        // layout and need no fixed coordinates.
        const QRect icon = list->renderer()->iconRect(row);
        const QRect arrow = list->renderer()->decoratorRect(row);
        // The taps sit on the edges of the two areas. All four edges of the icon area lie outside
        // it or are not tested: with x = 10 and a width of 64, a tap at 10 or at 74 is a label
        // tap, while 11 is an icon tap. The pixel just past the right or bottom side of the arrow
        // is a label tap too, as is the middle of the row.
        const struct
        {
            QPoint at;
            QString expected;
        } taps[] = {
            {icon.center(), ListIconClickEvent::LIST_ICON_CLICKED},
            {arrow.center(), ListDecoratorClickEvent::LIST_DECORATOR_CLICKED},
            {QPoint(icon.x() + icon.width(), icon.center().y()), ListLabelClickEvent::LIST_LABEL_CLICKED},
            {QPoint(icon.x(), icon.center().y()), ListLabelClickEvent::LIST_LABEL_CLICKED},
            {QPoint(icon.center().x(), icon.y()), ListLabelClickEvent::LIST_LABEL_CLICKED},
            {QPoint(icon.x() + 1, icon.y() + 1), ListIconClickEvent::LIST_ICON_CLICKED},
            {QPoint(arrow.x() + arrow.width(), arrow.center().y()), ListLabelClickEvent::LIST_LABEL_CLICKED},
            {QPoint(arrow.center().x(), arrow.y() + arrow.height()), ListLabelClickEvent::LIST_LABEL_CLICKED},
            {row.center(), ListLabelClickEvent::LIST_LABEL_CLICKED},
        };
        for (const auto &tap : taps) {
            // Emptied for each tap, so that every comparison sees the events of one click only.
            events.heard.clear();
            // Item views take mouse input on their viewport, and the row rectangles are in its
            // coordinates.
            QTest::mouseClick(rows, Qt::LeftButton, {}, tap.at);
            QCOMPARE(events.heard, QStringList{tap.expected});
            QCOMPARE(popUp.meetingListPopup->selectedIndex(), 1); // the tap selected its row
        }
    }

    // A press on one row let go on another is no tap: nothing is selected or raised.
    void pressAndReleaseOnDifferentRowsIsNoTap()
    {
        Host host;
        host.setMeetingList(QList<Meeting>{meeting("first"), meeting("second")});
        MeetingListPopUp popUp(nullptr, &host);
        popUp.resize(480, 800);
        popUp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        MeetingList *list = popUp.meetingListPopup;
        RowEvents events(&popUp);
        // Press and release are sent separately, because mouseClick() would put both on the same
        // point.
        QTest::mousePress(list->meetingList->viewport(), Qt::LeftButton, {}, list->rowRect(0).center());
        QTest::mouseRelease(list->meetingList->viewport(), Qt::LeftButton, {}, list->rowRect(1).center());
        QVERIFY(events.heard.isEmpty());
        QCOMPARE(list->selectedIndex(), -1);
        // A click with the right button, even with press and release on one row, is no tap either.
        QTest::mouseClick(list->meetingList->viewport(), Qt::RightButton, {}, list->rowRect(0).center());
        QVERIFY(events.heard.isEmpty());
        QCOMPARE(list->selectedIndex(), -1);
    }

    void disabledListTakesNoTaps()
    {
        Host host;
        host.setMeetingList(QList<Meeting>{meeting("only")});
        MeetingListPopUp popUp(nullptr, &host);
        popUp.resize(480, 800);
        popUp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        // With the busy indicator hidden, nothing but the disabled list can be what stops the
        // click below.
        QVERIFY(popUp.bi->isHidden());
        RowEvents events(&popUp);
        // Disabling a widget disables its children too, so the viewport that receives the click no
        // longer handles it.
        popUp.meetingListPopup->setEnabled(false);
        QTest::mouseClick(popUp.meetingListPopup->meetingList->viewport(), Qt::LeftButton, {},
                          popUp.meetingListPopup->rowRect(0).center());
        QVERIFY(events.heard.isEmpty());
        QCOMPARE(popUp.meetingListPopup->selectedIndex(), -1);
    }

    void rowsFollowTheHostRecordInOrder()
    {
        Host host;
        host.setMeetingList(QList<Meeting>{meeting("a"), meeting("b"), meeting("c")});
        MeetingList list(nullptr, &host);
        QCOMPARE(list.model()->rowCount(), 3);
        // data() without a role asks for the display role, which the model answers with the title.
        auto titleAt = [&](int i) { return list.model()->index(i).data().toString(); };
        QCOMPARE(titleAt(0), QStringLiteral("a"));
        QCOMPARE(titleAt(2), QStringLiteral("c"));
        // The host's list is replaced while the MeetingList exists. The model has to follow by
        // itself, dropping from three rows to one without leaving old titles behind.
        host.setMeetingList(QList<Meeting>{meeting("z")});
        QCOMPARE(list.model()->rowCount(), 1);
        QCOMPARE(titleAt(0), QStringLiteral("z"));
    }

    void listStates()
    {
        configure(AppConstants::DEVICE_TYPE_TABLET, 1);
        // A list can be made without a host; its state depends only on the configuration in place.
        MeetingList tablet(nullptr, nullptr);
        QCOMPARE(tablet.currentState(), QStringLiteral("tablet"));
        QCOMPARE(tablet.heading->font().pixelSize(), 40);
        // The configuration is changed before the second list is made, so each list is checked
        // against the device type it was built under.
        configure(AppConstants::DEVICE_TYPE_PHONE, 1);
        MeetingList phone(nullptr, nullptr);
        QCOMPARE(phone.currentState(), QStringLiteral("phone"));
    }

    void selectedRowShowsNoHighlight()
    {
        Host host;
        host.setMeetingList(QList<Meeting>{meeting("first"), meeting("second")});
        MeetingList list(nullptr, &host);
        list.resize(480, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The picture is taken once the window is exposed, with no row selected yet, as the
        // reference for the comparison.
        const QImage before = list.grab().toImage();
        list.meetingList->setCurrentIndex(list.model()->index(0));
        // Shows that the selection really took place; without this, two equal pictures would prove
        // nothing.
        QCOMPARE(list.selectedIndex(), 0);
        // Compares every pixel of the list, so a highlight, a focus frame or a changed text colour
        // would each fail the test.
        QCOMPARE(list.grab().toImage(), before);
    }
};

QTEST_MAIN(tst_MeetingList)
#include "tst_meeting_list.moc"
