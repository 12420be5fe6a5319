#include <QtTest>

#include "broadcaster/model/Host.h"
#include "broadcaster/model/MeetingListModel.h"

#include <QAbstractItemModelTester>

namespace {
Meeting meeting(const QString &title, const QString &description = QString())
{
    Meeting m;
    m.title = title;
    m.description = description;
    return m;
}
} // namespace

// The meeting list's rows as a model, without a widget.
class tst_MeetingListModel : public QObject
{
    Q_OBJECT
private slots:
    // One row per meeting in the record's order; the lines are cut, the row holds the meeting.
    void rowsAreTheRecordsMeetings()
    {
        Host host;
        host.setMeetingList(QList<Meeting>{meeting(QString(41, 'a'), "one"), meeting("b", QString(40, 'd'))});
        MeetingListModel model(&host);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(0).data().toString(), QString(40, 'a') + "...");
        QCOMPARE(model.index(0).data(MeetingListModel::MessageRole).toString(), QStringLiteral("one"));
        QCOMPARE(model.index(1).data(MeetingListModel::MessageRole).toString(), QString(40, 'd'));
        QCOMPARE(model.index(1).data(MeetingListModel::MeetingRole).value<Meeting>().title,
                 QStringLiteral("b"));
        QCOMPARE(model.meetingAt(0)->title, QString(41, 'a')); // the record keeps the whole title
        QVERIFY(!model.meetingAt(2));
        QVERIFY(!model.meetingAt(-1));
        QVERIFY(!model.index(2).data().isValid());
        QCOMPARE(model.rowCount(model.index(0)), 0); // a flat list
    }

    // A new list on the record resets the rows; no meetings and no record give none.
    void followsTheRecord()
    {
        auto *host = new Host;
        host->setMeetingList(QList<Meeting>{meeting("a"), meeting("b"), meeting("c")});
        MeetingListModel model(host);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        host->setMeetingList(QList<Meeting>{meeting("z")});
        QCOMPARE(reset.size(), 1);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("z"));
        host->setMeetingList(std::nullopt);
        QCOMPARE(model.rowCount(), 0);
        host->setMeetingList(QList<Meeting>{meeting("y")});
        delete host;
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(MeetingListModel(nullptr).rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_MeetingListModel)
#include "tst_meeting_list_model.moc"
