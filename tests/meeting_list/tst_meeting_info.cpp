/*
 * Checks the pop-up that shows one meeting: the texts it makes from a Meeting, its tablet sizes,
 * its one-line title and what its two buttons do. init() turns the fade off and fixes the zone to
 * Berlin, so expected times are Berlin times whatever machine runs the tests. These settings, the
 * event listeners and the ApplicationCache are static and outlive a pop-up. cleanup() puts back
 * the zone and the listeners, while the layout tests that fill the cache reset it themselves.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/MeetingInfoPopUp.h"
#include "broadcaster/event/JoinBroadcastEvent.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ViewStates.h"

#include "platform/ui/SkinnableButton.h"
#include <QLabel>
#include <QTimeZone>

namespace {
// Builds the instant in UTC, so the data rows do not shift with the machine's own zone.
QDateTime utc(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc());
}

// Midnight UTC in January is 01:00 in Berlin, so a pop-up that printed the time unconverted would
// be caught. The timeZone text is only a label here: the conversion uses the zone set in init().
Meeting scheduledAtMidnight()
{
    Meeting m;
    m.title = QStringLiteral("Product launch");
    m.description = QStringLiteral("What's new, <b>live</b>");
    m.startTime = utc(2025, 1, 15, 0, 0);
    m.timeZone = QStringLiteral("(UTC+01:00) Amsterdam, Berlin");
    return m;
}
} // namespace

class tst_MeetingInfo : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        PopUpContainer::setFadeDurationForTest(0);
        MeetingInfoPopUp::setTimeZoneForTest(QTimeZone("Europe/Berlin"));
    }
    void cleanup()
    {
        // No value takes the fixed zone away again.
        MeetingInfoPopUp::setTimeZoneForTest(std::nullopt);
        EventDispatcher::resetForTest();
    }

    void formatTime_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("expected");
        // A zero offset is still written in full, with a plus sign and four digits.
        QTest::newRow("utc") << utc(2025, 1, 15, 0, 0) << QByteArray("UTC") << "00:00:00 GMT+0000";
        QTest::newRow("one hour east")
            << utc(2025, 1, 15, 0, 0) << QByteArray("Europe/Berlin") << "01:00:00 GMT+0100";
        QTest::newRow("summer time") << utc(2025, 7, 15, 0, 0) << QByteArray("Europe/Berlin")
                                     << "02:00:00 GMT+0200";
        // The offset is the zone's at the meeting's instant: both sides of the spring change.
        QTest::newRow("before the change")
            << utc(2025, 3, 30, 0, 30) << QByteArray("Europe/Berlin") << "01:30:00 GMT+0100";
        // Berlin's clocks go from 02:00 to 03:00 at 01:00 UTC on this day. The instants of these
        // two rows lie one hour apart, but the shown times lie two hours apart, 01:30 and 03:30.
        QTest::newRow("after the change")
            << utc(2025, 3, 30, 1, 30) << QByteArray("Europe/Berlin") << "03:30:00 GMT+0200";
        QTest::newRow("half hour east")
            << utc(2025, 1, 15, 9, 15) << QByteArray("Asia/Kolkata") << "14:45:00 GMT+0530";
        QTest::newRow("quarter hour east")
            << utc(2025, 1, 15, 0, 0) << QByteArray("Asia/Kathmandu") << "05:45:00 GMT+0545";
        // Three and a half hours before midnight is 20:30 on the previous day; the date is not
        // shown. Negative offsets with a half hour also catch a split that rounds the hours down,
        // which would print -0430 instead of -0330.
        QTest::newRow("half hour west, winter")
            << utc(2025, 1, 15, 0, 0) << QByteArray("America/St_Johns") << "20:30:00 GMT-0330";
        QTest::newRow("half hour west, summer")
            << utc(2025, 7, 15, 0, 0) << QByteArray("America/St_Johns") << "21:30:00 GMT-0230";
    }
    void formatTime()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QByteArray, zone);
        QFETCH(QString, expected);
        const QTimeZone tz(zone);
        // A zone missing from the system's data fails here under its own name, not later as a
        // puzzling text difference.
        QVERIFY2(tz.isValid(), zone.constData());
        QCOMPARE(MeetingInfoPopUp::formatTime(instant, tz), expected);
    }

    void scheduledMeeting()
    {
        MeetingInfoPopUp popUp;
        popUp.setMeeting(scheduledAtMidnight());
        QCOMPARE(popUp.meetingType->text(), QStringLiteral("Scheduled Meeting"));
        QVERIFY(!popUp.timeBlock->isHidden());
        // Two lines in one label: the start time in the viewer's zone, then the meeting's own zone
        // text unchanged.
        QCOMPARE(popUp.meetingTime->text(),
                 QStringLiteral("01:00:00 GMT+0100\n(UTC+01:00) Amsterdam, Berlin"));
        QCOMPARE(popUp.meetingTitle->text(), QStringLiteral("Product launch"));
        // Texts from the service are shown as they are, never as markup.
        QCOMPARE(popUp.description->text(), QStringLiteral("What's new, <b>live</b>"));
        // text() returns the raw string even when the label renders it as rich text, so the format
        // needs a check of its own. With QLabel's automatic format, the tags in this description
        // would be taken as markup.
        QCOMPARE(popUp.description->textFormat(), Qt::PlainText);
        QCOMPARE(popUp.meetingTitle->textFormat(), Qt::PlainText);
    }

    void unscheduledMeetingAndAbsentTexts()
    {
        MeetingInfoPopUp popUp;
        // A default Meeting has no start time set, which makes it unscheduled and hides the whole
        // time block.
        popUp.setMeeting(Meeting());
        QCOMPARE(popUp.meetingType->text(), QStringLiteral("Unscheduled Meeting"));
        QVERIFY(popUp.timeBlock->isHidden());
        QVERIFY(popUp.meetingTitle->text().isEmpty());
        QVERIFY(popUp.description->text().isEmpty());

        Meeting noZone = scheduledAtMidnight();
        noZone.timeZone = QString();
        popUp.setMeeting(noZone);
        // Without a zone text the line break stays, so the label ends in an empty second line. The
        // same pop-up is reused, which shows that a scheduled meeting can follow an unscheduled
        // one.
        QCOMPARE(popUp.meetingTime->text(), QStringLiteral("01:00:00 GMT+0100\n"));
    }

    void absentMeetingChangesNothing()
    {
        MeetingInfoPopUp popUp;
        popUp.setMeeting(scheduledAtMidnight());
        // An absent meeting is ignored and does not clear the pop-up: both the texts and the
        // stored meeting stay those of the previous call.
        popUp.setMeeting(std::nullopt);
        QCOMPARE(popUp.meetingTitle->text(), QStringLiteral("Product launch"));
        QVERIFY(popUp.shownMeeting().has_value());
    }

    void cuts_data()
    {
        QTest::addColumn<int>("titleLength");
        QTest::addColumn<int>("descriptionLength");
        QTest::addColumn<int>("shownTitle");
        QTest::addColumn<int>("shownDescription");
        // The limits are 50 for the title and 500 for the description, and text of exactly that
        // length is left whole.
        QTest::newRow("at the limits") << 50 << 500 << 50 << 500;
        // The three dots come on top of the limit: 51 characters become 50 plus 3, which is 53,
        // longer than the text that was cut.
        QTest::newRow("one over") << 51 << 501 << 53 << 503;
        QTest::newRow("short") << 3 << 0 << 3 << 0;
    }
    void cuts()
    {
        QFETCH(int, titleLength);
        QFETCH(int, descriptionLength);
        QFETCH(int, shownTitle);
        QFETCH(int, shownDescription);
        Meeting m;
        m.title = QString(titleLength, QLatin1Char('t'));
        m.description = QString(descriptionLength, QLatin1Char('d'));
        MeetingInfoPopUp popUp;
        popUp.setMeeting(m);
        QCOMPARE(popUp.meetingTitle->text().size(), shownTitle);
        QCOMPARE(popUp.description->text().size(), shownDescription);
        QCOMPARE(popUp.meetingTitle->text().endsWith(QLatin1String("...")), titleLength > 50);
        QCOMPARE(popUp.description->text().endsWith(QLatin1String("...")), descriptionLength > 500);
        // For a title shorter than 50, left() returns all of it, so this check holds for every
        // row.
        QVERIFY(popUp.meetingTitle->text().startsWith(m.title.left(50)));
    }

    void tabletLayout()
    {
        auto *config = new BroadcasterConfig;
        config->setDeviceType(AppConstants::DEVICE_TYPE_TABLET);
        ApplicationCache::setConfiguration(config);
        MeetingInfoPopUp popUp;
        popUp.resize(1280, 800);
        popUp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        QCOMPARE(popUp.viewStates->currentState(), QStringLiteral("tablet"));
        QCOMPARE(popUp.meetingTitle->font().pixelSize(), 35);
        QCOMPARE(popUp.description->font().pixelSize(), 25);
        QCOMPARE(popUp.meetingTime->font().pixelSize(), 22);
        QCOMPARE(popUp.joinButton->height(), 80);
        // 1280 times 0.35 is 448 for the button, and 1280 times 0.75 is 960 for the content column
        // below.
        QCOMPARE(popUp.joinButton->width(), qRound(1280 * 0.35));
        QCOMPARE(popUp.joinButton->font().pixelSize(), 19);
        QCOMPARE(popUp.findChild<QWidget *>(QStringLiteral("meetingInfoContent"))->width(),
                 qRound(1280 * 0.75));
        // No scrim: beside the content column the pop-up paints nothing (background alpha 0).
        QImage surface(popUp.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Cleared first, any pixel with alpha above 0 was
        // painted by the pop-up.
        surface.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves out the default window background,
        // which would otherwise fill the whole image and hide the difference.
        popUp.render(&surface, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(qAlpha(surface.pixel(10, 400)), 0);
        // The column is 960 of 1280 pixels wide, so x = 10 falls in the margin beside it and x =
        // 640, the middle, falls inside.
        QVERIFY(qAlpha(surface.pixel(640, 400)) > 200);
        ApplicationCache::resetForTest();
    }

    // The title is one line whatever its length, scaled with the scale factor; its text stays whole.
    void titleIsOneLine()
    {
        ApplicationCache::setConfiguration(new BroadcasterConfig);
        // Set before the pop-up is made, so that it is built at this scale: the title font of 26
        // becomes 26 * 1.5 = 39.
        ApplicationCache::setScaleFactor(1.5);
        MeetingInfoPopUp popUp;
        popUp.resize(540, 960);
        popUp.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popUp));
        Meeting m;
        // These 65 characters are over the limit, so the shown text is the first 50 and three
        // dots, still too much to take for granted on one line at this font size.
        m.title = QStringLiteral("Quarterly results for the northern region sales and support teams");
        popUp.setMeeting(m);
        // The label gets its size from the layout, which may run later from the event loop, hence
        // the retrying check.
        QTRY_VERIFY(popUp.meetingTitle->height() > 0);
        QCOMPARE(popUp.meetingTitle->font().pixelSize(), 39); // 26 at 240 dpi
        // A title wrapped onto a second line would be at least two font heights tall.
        QVERIFY(popUp.meetingTitle->height() < 2 * popUp.meetingTitle->fontMetrics().height());
        QCOMPARE(popUp.meetingTitle->text(), MeetingInfoPopUp::formatString(m.title, 50));
        QVERIFY(popUp.meetingTitle->geometry().right() < popUp.width());
        ApplicationCache::resetForTest();
    }

    void joinRaisesOneEventWithTheMeetingAndCloses()
    {
        QWidget owner;
        owner.resize(480, 800);
        owner.show();
        auto *popUp = new MeetingInfoPopUp(&owner);
        popUp->open(&owner, true);
        popUp->setMeeting(scheduledAtMidnight());

        QList<QString> heard;
        EventDispatcher::addEventListener(popUp, JoinBroadcastEvent::JOIN_BROADCAST, [&](UiEvent &e) {
            heard << static_cast<JoinBroadcastEvent &>(e).meeting.title;
            QVERIFY(popUp->isClosing() || !popUp->isOpen()); // closing has begun before the event
        });
        int atStage = 0;
        // A second listener at the stage would count the event if it travelled up from the pop-up.
        EventDispatcher::addEventListener(EventDispatcher::stage(), JoinBroadcastEvent::JOIN_BROADCAST,
                                          [&](UiEvent &) { ++atStage; });
        // The spy has to exist before the click, since closing begins during it.
        QSignalSpy closed(popUp, &PopUpContainer::closed);
        popUp->joinButton->click();
        QCOMPARE(heard, QList<QString>{QStringLiteral("Product launch")});
        QCOMPARE(atStage, 0); // does not bubble
        // wait() needs a signal that comes after it is called, so the pop-up finishes closing from
        // the event loop, not inside click(), even with no fade. The count is checked again
        // afterwards to show that the end of closing raises no second event.
        QVERIFY(closed.wait(10000));
        QCOMPARE(heard.size(), 1);
    }

    void cancelOnlyCloses()
    {
        QWidget owner;
        owner.resize(480, 800);
        owner.show();
        auto *popUp = new MeetingInfoPopUp(&owner);
        popUp->open(&owner, true);
        popUp->setMeeting(scheduledAtMidnight());
        int heard = 0;
        EventDispatcher::addEventListener(popUp, JoinBroadcastEvent::JOIN_BROADCAST,
                                          [&](UiEvent &) { ++heard; });
        QSignalSpy closed(popUp, &PopUpContainer::closed);
        popUp->cancelButton->click();
        QVERIFY(closed.wait(10000));
        // Compared only after the pop-up has closed, so an event raised late in closing would be
        // counted as well.
        QCOMPARE(heard, 0);
    }
};

QTEST_MAIN(tst_MeetingInfo)
#include "tst_meeting_info.moc"
