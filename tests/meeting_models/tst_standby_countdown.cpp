/*
 * Checks a countdown to a start time without real waiting, since the present moment is a number
 * the test passes in or moves by hand. The static figuresAt() is tested as plain arithmetic, then
 * a live object is stepped past its start, and last the text of the start time is checked. Figures
 * are whole units rounded down, so four "00" also stand for the last second before the start, and
 * the finished flag tells the two cases apart.
 */
#include "broadcaster/model/StandByCountdown.h"

#include <QTimeZone>
#include <QtTest>

class tst_StandByCountdown : public QObject
{
    Q_OBJECT
private slots:
    void figures_data()
    {
        QTest::addColumn<qint64>("toGo");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("finished");
        // The factors are 64-bit because 100 * d is 8,640,000,000 ms, more than a 32-bit int
        // holds.
        const qint64 s = 1000, m = 60 * s, h = 60 * m, d = 24 * h;
        QTest::newRow("past") << -5 * s << QStringList{"00", "00", "00", "00"} << true;
        QTest::newRow("exactly now") << qint64(0) << QStringList{"00", "00", "00", "00"} << true;
        QTest::newRow("1d 2h 3m 4s") << d + 2 * h + 3 * m + 4 * s << QStringList{"01", "02", "03", "04"}
                                     << false;
        QTest::newRow("100 days") << 100 * d << QStringList{"100", "00", "00", "00"} << false;
        QTest::newRow("one ms") << qint64(1) << QStringList{"00", "00", "00", "00"} << false;
        QTest::newRow("59 s 999") << 59 * s + 999 << QStringList{"00", "00", "00", "59"} << false;
    }
    void figures()
    {
        QFETCH(qint64, toGo);
        QFETCH(QStringList, expected);
        QFETCH(bool, finished);
        const qint64 now = 1767000000000;
        const auto f = StandByCountdown::figuresAt(QDateTime::fromMSecsSinceEpoch(now + toGo), now);
        // The extra round brackets keep the macro from splitting the braced list at its commas.
        QCOMPARE((QStringList{f.days, f.hours, f.mins, f.secs}), expected);
        QCOMPARE(f.finished, finished);
    }

    void invalidStartKeepsCounting()
    {
        const auto f = StandByCountdown::figuresAt(QDateTime(), 1000);
        QCOMPARE(f.days, "00");
        QVERIFY(!f.finished);
    }

    void crossesTheStart()
    {
        qint64 now = 1767000000000;
        StandByCountdown c;
        c.setClock([&now] { return now; });
        int notices = 0;
        // Connected before start(), so the four notices are one for the start and one for each
        // step. The time left runs 2500, 1500, 500, -500 ms: "02", "01", "00", then finished.
        connect(&c, &StandByCountdown::figuresChanged, this, [&notices] { ++notices; });
        c.start(QDateTime::fromMSecsSinceEpoch(now + 2500));
        QCOMPARE(c.figures().secs, "02");
        now += 1000;
        QVERIFY(c.step());
        QCOMPARE(c.figures().secs, "01");
        now += 1000;
        QVERIFY(c.step());
        QCOMPARE(c.figures().secs, "00");
        now += 1000;
        QVERIFY(!c.step());
        QVERIFY(c.isFinished());
        QCOMPARE(notices, 4);
    }

    void startTimePattern()
    {
        // The pattern's marker and digits do not follow the user's locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QDateTime local(QDate(2027, 3, 7), QTime(15, 5), Qt::LocalTime);
        // Month and day are padded to two digits, but hour and minute are not, so 15:05 reads 3:5.
        QCOMPARE(StandByCountdown::formatStartTime(local), "03/07/2027 3:5 PM");
        const QDateTime morning(QDate(2027, 12, 31), QTime(0, 30), Qt::LocalTime);
        QCOMPARE(StandByCountdown::formatStartTime(morning), "12/31/2027 12:30 AM");
        QCOMPARE(StandByCountdown::formatStartTime(QDateTime()), QString());
    }
};

QTEST_GUILESS_MAIN(tst_StandByCountdown)
#include "tst_standby_countdown.moc"
