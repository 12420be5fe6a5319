/*
 * Sends JSON commands to a TestControlChannel in the same process and checks what arrives at real
 * widgets. The commands cover taps, typing, keys, drags, swipes, properties, item view cells and
 * minimising the window. Each answer is a JSON object whose "ok" tells whether the command could
 * be carried out, next to values such as "accepted", "rows" or "rect". The drag source and drop
 * target defined here record what reaches them, and positions are given in coordinates of the
 * window that the channel was made for.
 */
#include <QtTest>

#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/DragCapture.h"
#include "platform/ui/HardwareKeys.h"
#include "platform/ui/SwipeRecognizer.h"
#include "platform/ui/TestControlChannel.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace {
// Starts a drag of its name once the pointer moved far enough, as the app's drag sources do.
class DragSource : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent *e) override { m_pressAt = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // A drag starts when the horizontal and vertical distances together reach the platform's
        // limit. With a limit of 10, a move by (6, 3) adds up to 9 and is ignored, while (6, 4)
        // starts the drag.
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return;
        auto *data = new QMimeData;
        data->setText(objectName());
        // On success the data belongs to the capture. If the capture is refused it is still ours
        // and has to be deleted here.
        if (!DragCapture::capture(this, data))
            delete data;
    }

private:
    QPoint m_pressAt;
};

class DropTarget : public QWidget
{
public:
    // Without this Qt sends the widget no drag events at all.
    explicit DropTarget(QWidget *parent) : QWidget(parent) { setAcceptDrops(true); }
    QString dropped;
    QPoint droppedAt;

protected:
    // The enter event has to be accepted, or no drop follows.
    void dragEnterEvent(QDragEnterEvent *e) override { e->acceptProposedAction(); }
    void dropEvent(QDropEvent *e) override
    {
        dropped = e->mimeData()->text();
        // The position is relative to this widget, not to the window.
        droppedAt = e->position().toPoint();
        e->acceptProposedAction();
    }
};
} // namespace

// The channel's input reaches widgets as the platform's would, in this process.
class tst_TestControlChannel : public QObject
{
    Q_OBJECT
private:
    static QJsonObject run(TestControlChannel &channel, const QJsonObject &command)
    {
        return channel.execute(command);
    }

private slots:
    void inputReachesTheWidgets()
    {
        QWidget window;
        window.resize(400, 300);
        auto *button = new QPushButton(QStringLiteral("Go"), &window);
        button->setObjectName(QStringLiteral("go"));
        button->setGeometry(10, 10, 100, 40);
        auto *covered = new QPushButton(QStringLiteral("Under"), &window);
        covered->setObjectName(QStringLiteral("covered"));
        covered->setGeometry(10, 60, 100, 40);
        auto *cover = new QWidget(&window);
        // Made after the covered button and therefore above it. It spans x 0 to 149 and y 55 to
        // 104, which hides the whole button.
        cover->setGeometry(0, 55, 150, 50);
        auto *edit = new QLineEdit(&window);
        edit->setObjectName(QStringLiteral("edit"));
        edit->setGeometry(10, 110, 200, 30);
        auto *source = new DragSource(&window);
        source->setObjectName(QStringLiteral("source"));
        source->setGeometry(10, 150, 100, 100);
        auto *target = new DropTarget(&window);
        target->setObjectName(QStringLiteral("target"));
        target->setGeometry(250, 150, 100, 100);
        auto *plain = new QWidget(&window);
        plain->setObjectName(QStringLiteral("plain"));
        plain->setGeometry(250, 10, 100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        TestControlChannel channel(&window);
        const auto ok = [&](const QJsonObject &command) {
            // An answer without "ok" counts as a failure, because a missing JSON value converts to
            // false.
            return run(channel, command).value("ok").toBool();
        };

        // A tap clicks what lies on top at the point: a covered button hears nothing.
        QSignalSpy clicked(button, &QPushButton::clicked);
        QSignalSpy coveredClicked(covered, &QPushButton::clicked);
        QVERIFY(ok({{"cmd", "tap"}, {"target", "go"}}));
        // The command succeeds even though the tap lands on the cover. "ok" means that the tap was
        // delivered, not that the named widget got it.
        QVERIFY(ok({{"cmd", "tap"}, {"target", "covered"}}));
        // The middle of the "go" button: 10 + 50 across and 10 + 20 down. This makes the second of
        // the two clicks counted below.
        QVERIFY(ok({{"cmd", "tap"}, {"target", QJsonArray{60, 30}}}));
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(coveredClicked.size(), 0);

        // Typing goes to the focus, one character (a surrogate pair too) at a time.
        QVERIFY(ok({{"cmd", "type"}, {"target", "edit"}, {"text", "ab 😀c"}}));
        // The emoji takes two QChars. It arrives whole only if both halves are sent together.
        QCOMPARE(edit->text(), QStringLiteral("ab 😀c"));
        // No target is named, so the key goes to the edit that has had the focus since the typing.
        QVERIFY(ok({{"cmd", "key"}, {"key", "Backspace"}}));
        QCOMPARE(edit->text(), QStringLiteral("ab 😀"));

        // A drop delivers the source's own drag data to the widget under the point.
        const QJsonObject dropped =
            run(channel, {{"cmd", "drop"}, {"from", "source"}, {"to", QJsonArray{270, 180}}});
        QVERIFY(dropped.value("ok").toBool());
        QVERIFY(dropped.value("accepted").toBool());
        QCOMPARE(target->dropped, QStringLiteral("source"));
        // The target starts at (250, 150), so the window point (270, 180) is (20, 30) inside it.
        QCOMPARE(target->droppedAt, QPoint(20, 30));
        // ... is refused where nobody takes drops, and fails where no drag starts.
        QCOMPARE(run(channel, {{"cmd", "drop"}, {"from", "source"}, {"to", "plain"}}).value("accepted"),
                 QJsonValue(false));
        // A plain widget never calls DragCapture, so there is no drag to drop. That fails the
        // command, unlike a drop that is merely not accepted.
        QVERIFY(!ok({{"cmd", "drop"}, {"from", "plain"}, {"to", "target"}}));

        // A swipe is a drag across the window.
        SwipeRecognizer swipes(&window);
        QSignalSpy left(&swipes, &SwipeRecognizer::swipedLeft);
        // Runs 280 pixels to the left at y 280. The lowest widget ends above y 250, so the swipe
        // starts on the bare window and not on something that could use the press itself.
        QVERIFY(ok({{"cmd", "swipe"}, {"from", QJsonArray{380, 280}}, {"to", QJsonArray{100, 280}}}));
        QCOMPARE(left.size(), 1);

        // The hardware keys are heard as such.
        HardwareKeys keys;
        QList<int> pressed;
        keys.setDefaultAction([&pressed](int code) { pressed << code; });
        for (const char *name : {"Back", "Menu", "Search"})
            QVERIFY(ok({{"cmd", "key"}, {"key", name}}));
        // The codes are the Qt keys for the three names, heard once each and in the order they
        // were sent.
        QCOMPARE(pressed, (QList<int>{Qt::Key_Back, Qt::Key_Menu, Qt::Key_Search}));

        // Properties, geometry included; parent/child names pick one of equal names.
        QCOMPARE(run(channel, {{"cmd", "property"}, {"target", "go"}, {"name", "text"}}).value("value"),
                 QJsonValue("Go"));
        QCOMPARE(
            run(channel, {{"cmd", "property"}, {"target", "target"}, {"name", "geometry"}}).value("value"),
            QJsonValue(QJsonArray{250, 150, 100, 100}));
        // A second widget named "edit", this time inside "plain". It is added after the window was
        // shown and is itself not shown, yet its property can be read.
        auto *inner = new QLineEdit(QStringLiteral("inner"), plain);
        inner->setObjectName(QStringLiteral("edit"));
        QCOMPARE(
            run(channel, {{"cmd", "property"}, {"target", "plain/edit"}, {"name", "text"}}).value("value"),
            QJsonValue("inner"));
    }

    // An item view's rows are read by column, and each cell has its place for a tap.
    void itemViewCells()
    {
        QTableWidget table(3, 2);
        table.setObjectName(QStringLiteral("table"));
        const QStringList names{"Ann", "Bob", "Cid"};
        for (int r = 0; r < 3; ++r) {
            table.setItem(r, 0, new QTableWidgetItem(names[r]));
            table.setItem(r, 1, new QTableWidgetItem(QStringLiteral("on")));
        }
        table.resize(300, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Here the table is both the window of the channel and the target, so the channel has to
        // find its own top widget by name too.
        TestControlChannel channel(&table);

        // Without "column" the first column is read.
        QCOMPARE(run(channel, {{"cmd", "rows"}, {"target", "table"}}).value("rows"),
                 QJsonValue(QJsonArray{"Ann", "Bob", "Cid"}));
        QCOMPARE(run(channel, {{"cmd", "rows"}, {"target", "table"}, {"column", 1}}).value("rows"),
                 QJsonValue(QJsonArray{"on", "on", "on"}));
        // The columns are 0 and 1, so 2 is refused and does not give a list of empty texts.
        QVERIFY(!run(channel, {{"cmd", "rows"}, {"target", "table"}, {"column", 2}}).value("ok").toBool());

        const QJsonArray cell =
            run(channel, {{"cmd", "rect"}, {"target", "table"}, {"row", 1}, {"column", 1}})
                .value("rect")
                .toArray();
        QCOMPARE(cell.size(), 4);
        // visualRect() counts from the viewport, which the headers push right and down. The centre
        // has to be mapped to the table before it can be compared with the channel's rectangle.
        const QPoint centre =
            table.viewport()->mapTo(&table, table.visualRect(table.model()->index(1, 1)).center());
        QVERIFY(QRectF(cell[0].toDouble(), cell[1].toDouble(), cell[2].toDouble(), cell[3].toDouble())
                    .contains(centre));
        QVERIFY(!run(channel, {{"cmd", "rect"}, {"target", "table"}, {"row", 1}, {"column", 5}})
                     .value("ok")
                     .toBool());
    }

    // A cell of an item view is found with its text and tapped where it is shown; minimising the
    // window is what sends the app to the background, as the runtime sees it.
    void cellsAndTheBackground()
    {
        QWidget window;
        window.resize(300, 200);
        auto *table = new QTableWidget(3, 2, &window);
        table->setObjectName(QStringLiteral("table"));
        table->setGeometry(0, 0, 300, 200);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                table->setItem(row, column,
                               new QTableWidgetItem(QStringLiteral("%1.%2").arg(row).arg(column)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TestControlChannel channel(&window);

        const QJsonObject cell =
            run(channel, {{"cmd", "rect"}, {"target", "table"}, {"row", 2}, {"column", 1}});
        QCOMPARE(cell.value("text"), QJsonValue("2.1"));
        const QJsonArray r = cell.value("rect").toArray();
        QCOMPARE(r.size(), 4);
        QSignalSpy clicked(table, &QTableWidget::cellClicked);
        QVERIFY(run(channel, {{"cmd", "tap"},
                              {"target", QJsonArray{r[0].toDouble() + r[2].toDouble() / 2,
                                                    r[1].toDouble() + r[3].toDouble() / 2}}})
                    .value("ok")
                    .toBool());
        QCOMPARE(clicked.size(), 1);
        // cellClicked carries the row first, then the column.
        QCOMPARE(clicked.first(), (QVariantList{2, 1}));
        QVERIFY(!run(channel, {{"cmd", "rect"}, {"target", "table"}, {"row", 1}, {"column", 2}})
                     .value("ok")
                     .toBool());
        QVERIFY(!run(channel, {{"cmd", "rect"}, {"target", "table"}, {"row", 3}}).value("ok").toBool());

        MobileRuntime *runtime = MobileRuntime::instance();
        // The runtime is one shared object and has to be told which window to follow before the
        // window is minimised.
        runtime->watchWindow(&window);
        QSignalSpy deactivated(runtime, &MobileRuntime::deactivated);
        QSignalSpy activated(runtime, &MobileRuntime::activated);
        QCOMPARE(run(channel, {{"cmd", "minimize"}, {"on", true}}).value("minimized"), QJsonValue(true));
        // The window system reports the change later, so the test waits for the runtime to notice
        // instead of checking at once.
        QVERIFY(QTest::qWaitFor([&] { return !runtime->isActive(); }));
        // One change must give one signal, even if the window reports several events on its way
        // down.
        QCOMPARE(deactivated.size(), 1);
        QCOMPARE(run(channel, {{"cmd", "minimize"}, {"on", false}}).value("minimized"), QJsonValue(false));
        QVERIFY(QTest::qWaitFor([&] { return runtime->isActive(); }));
        QCOMPARE(activated.size(), 1);
        // The window is local to this test and the runtime outlives it, so the watch is ended
        // before the window is destroyed.
        runtime->watchWindow(nullptr);
    }
};

QTEST_MAIN(tst_TestControlChannel)
#include "tst_test_control_channel.moc"
