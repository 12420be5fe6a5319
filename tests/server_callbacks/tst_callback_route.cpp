/*
 * Checks the decisions behind the server callbacks as plain values, with no screen or connection
 * involved. table() turns each row of table_data() into a Situation, passes it with the callback's
 * name and arguments to decide(), and compares the settings to write and the forwarding target
 * with the row's expectations. A setting can be written even when nothing is forwarded, so the two
 * are listed apart. The remaining tests cover the bandwidth callbacks, unknown names, and the
 * mapping of broadcast status codes and active views to the on-air flag and the pop to perform.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/model/BroadcastStatusRoute.h"
#include "broadcaster/model/ServerCallbackRoute.h"

// The server callbacks' table by active view, role and device, and the phone's on-air rule.
class tst_CallbackRoute : public QObject
{
    Q_OBJECT
    using R = ServerCallbackRoute;
    using K = HardwareKeyTable;
    static constexpr int kHost = AppConstants::ROLE_TYPE_HOST;
    static constexpr int kCandidate = AppConstants::ROLE_TYPE_CANDIDATE;
    static constexpr int kAudience = AppConstants::ROLE_TYPE_AUDIENCE;
    // A record write: -1 none, else the value written.
    static int written(const std::optional<bool> &v) { return v ? int(*v) : -1; }

private slots:
    // The values of a row are matched to the columns by position, so a new column has to be added
    // at the same place in every row. Views and forward targets are cast to int because their
    // columns are declared that way.
    void table_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("publicChat");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("scrolling");
        // Expected: record writes (public chat, attendee list, blocked), forward and its values.
        QTest::addColumn<int>("chatsWrite");
        QTest::addColumn<int>("listWrite");
        QTest::addColumn<int>("blockedWrite");
        QTest::addColumn<int>("forward");
        // Rows that forward nothing expect false, true and an empty text here, the values of a
        // decision nobody filled in further.
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("changePublic");
        QTest::addColumn<QString>("text");
        const QString chat = AppConstants::CHANGE_AUDIENCE_CHAT_STATUS;
        const QString list = AppConstants::CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS;
        const QString mute = AppConstants::MUTE_CLIENT;
        const QString single = QStringLiteral("enableSingleAudienceChat");
        const QVariantList yes{QStringLiteral("true")};
        const QVariantList caps{QStringLiteral("TRUE")};

        // Public chat: exactly "true" grants it; the first matching row forwards.
        QTest::newRow("chat on, chat screen")
            << chat << yes << int(K::Chat) << kAudience << false << false << true << 1 << -1 << -1
            << int(R::ChatScreenChat) << true << true << QString();
        // The spelling decides: "TRUE" isn't "true", so the setting is written as 0 although
        // public chat was on before, and the chat screen is told false.
        QTest::newRow("chat TRUE is off")
            << chat << caps << int(K::Chat) << kAudience << true << false << true << 0 << -1 << -1
            << int(R::ChatScreenChat) << false << true << QString();
        QTest::newRow("chat True on tablet is off")
            << chat << QVariantList{QStringLiteral("True")} << int(K::TabletVideo) << kAudience << true
            << false << true << 0 << -1 << -1 << int(R::TabletChatStatus) << false << true << QString();
        // A real Boolean counts as well as the text "true". The row also shows that a candidate on
        // a tablet is served, unlike one on a phone's chat screen.
        QTest::newRow("chat Boolean true")
            << chat << QVariantList{true} << int(K::TabletVideo) << kCandidate << false << false << true << 1
            << -1 << -1 << int(R::TabletChatStatus) << true << true << QString();
        // The setting becomes 1, yet the screen is told false: the flag sent is the public setting
        // combined with the member's own block.
        QTest::newRow("blocked member stays blocked")
            << chat << yes << int(K::Chat) << kAudience << false << true << true << 1 << -1 << -1
            << int(R::ChatScreenChat) << false << true << QString();
        // The flag here isn't the callback's argument. The argument "false" is written as 0, while
        // the flag is true because the scrolling setting is on.
        QTest::newRow("chat, phone video gets the setting")
            << chat << QVariantList{QStringLiteral("false")} << int(K::PhoneVideo) << kAudience << true
            << false << true << 0 << -1 << -1 << int(R::PhoneScrollingChats) << true << true << QString();
        // The write doesn't depend on the forward: the setting still becomes 1 even though no
        // screen is told.
        QTest::newRow("chat, candidate on chat screen")
            << chat << yes << int(K::Chat) << kCandidate << false << false << true << 1 << -1 << -1
            << int(R::Nothing) << false << true << QString();
        QTest::newRow("chat, candidate phone video")
            << chat << yes << int(K::PhoneVideo) << kCandidate << false << false << true << 1 << -1 << -1
            << int(R::Nothing) << false << true << QString();
        QTest::newRow("chat, tablet host")
            << chat << yes << int(K::TabletVideo) << kHost << false << false << true << 1 << -1 << -1
            << int(R::Nothing) << false << true << QString();
        QTest::newRow("chat, attendee screen")
            << chat << yes << int(K::Attendee) << kAudience << false << false << true << 1 << -1 << -1
            << int(R::Nothing) << false << true << QString();
        // Without an argument nothing is written or forwarded, but the name still counts as
        // served.
        QTest::newRow("chat, no argument")
            << chat << QVariantList{} << int(K::Chat) << kAudience << true << false << true << -1 << -1 << -1
            << int(R::Nothing) << false << true << QString();

        // The public attendee list.
        QTest::newRow("list on, attendee screen")
            << list << yes << int(K::Attendee) << kAudience << true << false << true << -1 << 1 << -1
            << int(R::AttendeeScreenList) << true << true << QString();
        // The exact spelling matters for the list too: "TRUE" is written as 0 and forwarded as
        // false.
        QTest::newRow("list TRUE, tablet candidate")
            << list << caps << int(K::TabletVideo) << kCandidate << true << false << true << -1 << 0 << -1
            << int(R::TabletAttendeeList) << false << true << QString();
        QTest::newRow("list, candidate attendee screen")
            << list << yes << int(K::Attendee) << kCandidate << true << false << true << -1 << 1 << -1
            << int(R::Nothing) << false << true << QString();
        QTest::newRow("list, chat screen")
            << list << yes << int(K::Chat) << kAudience << true << false << true << -1 << 1 << -1
            << int(R::Nothing) << false << true << QString();

        // The mute goes to the video screen unchanged, also beneath the chat and attendee screens.
        for (const int v : {int(K::PhoneVideo), int(K::Chat), int(K::Attendee), int(K::TabletVideo)})
            QTest::addRow("mute, view %d", v)
                << mute << caps << v << kCandidate << true << false << true << -1 << -1 << -1
                << int(R::MuteOwnMicrophone) << false << true << QStringLiteral("TRUE");
        // With no video screen in the stack there is nobody to mute, so the text isn't passed
        // along either.
        QTest::newRow("mute, no video screen")
            << mute << yes << int(K::Other) << kHost << true << false << true << -1 << -1 << -1
            << int(R::Nothing) << false << true << QString();

        // One member's chat: the audience only.
        QTest::newRow("single off, chat screen")
            << single << QVariantList{false} << int(K::Chat) << kAudience << true << false << true << -1 << -1
            << 1 << int(R::ChatScreenChat) << false << true << QString();
        // The block is lifted, written as 0, but public chat is still off, so the chat screen is
        // told false.
        QTest::newRow("single on, public off, chat screen")
            << single << QVariantList{true} << int(K::Chat) << kAudience << false << true << true << -1 << -1
            << 0 << int(R::ChatScreenChat) << false << true << QString();
        // The tablet follows the member's own permission, so the flag is true with public chat
        // off. This is the one row where changePublic is false.
        QTest::newRow("single on, public off, tablet follows own flag")
            << single << QVariantList{true} << int(K::TabletVideo) << kAudience << false << true << true << -1
            << -1 << 0 << int(R::TabletChatStatus) << true << false << QString();
        // As with the public callback, the phone video screen gets the scrolling setting, false
        // here, and not the new permission.
        QTest::newRow("single, phone video gets the setting")
            << single << QVariantList{true} << int(K::PhoneVideo) << kAudience << false << true << false << -1
            << -1 << 0 << int(R::PhoneScrollingChats) << false << true << QString();
        // For a candidate even the write is skipped, in contrast to the public chat rows, where
        // the setting is written whatever the role.
        QTest::newRow("single, candidate untouched")
            << single << QVariantList{false} << int(K::TabletVideo) << kCandidate << true << false << true
            << -1 << -1 << -1 << int(R::Nothing) << false << true << QString();

        // Ending the broadcast is forwarded from any of these views, including the one that drops
        // a mute.
        for (const int v : {int(K::PhoneVideo), int(K::Chat), int(K::TabletVideo), int(K::Other)})
            QTest::addRow("terminated, view %d", v)
                << QStringLiteral("broadcastTerminated") << QVariantList{} << v << kAudience << true << false
                << true << -1 << -1 << -1 << int(R::TerminateBroadcast) << false << true << QString();
    }

    void table()
    {
        QFETCH(QString, name);
        QFETCH(QVariantList, args);
        QFETCH(int, view);
        QFETCH(int, role);
        QFETCH(bool, publicChat);
        QFETCH(bool, blocked);
        QFETCH(bool, scrolling);
        R::Situation s;
        s.activeView = K::Screen(view);
        s.role = role;
        // The device follows from the view, so these rows reach a tablet only through its video
        // screen; a tablet showing the chat view is tried in the next test.
        s.tablet = view == K::TabletVideo;
        s.allowPublicChats = publicChat;
        s.chatBlocked = blocked;
        s.scrollingChatMsgEnabled = scrolling;
        const R::Decision d = R::decide(name, args, s);
        // Holds for every row, also those where nothing happens: the callback is recognised and
        // sends no answer back.
        QVERIFY(d.served);
        QVERIFY(!d.answer.isValid());
        // QTEST compares with the current row's column of that name, so a failure reports the row
        // as well.
        QTEST(written(d.allowPublicChats), "chatsWrite");
        QTEST(written(d.allowPublicAttendeeList), "listWrite");
        QTEST(written(d.chatBlocked), "blockedWrite");
        QTEST(int(d.forward), "forward");
        QTEST(d.flag, "flag");
        QTEST(d.changePublic, "changePublic");
        QTEST(d.text, "text");
    }

    void bandwidthAndUnknownNames()
    {
        const R::Situation s;
        // The one callback here that answers the server: it returns 0, whereas the finished notice
        // below is accepted without an answer.
        const R::Decision check = R::decide(QStringLiteral("onBWCheck"), {QVariant(), 1.0}, s);
        QVERIFY(check.served);
        QCOMPARE(check.answer, QVariant(0));
        const R::Decision done = R::decide(QStringLiteral("onBWDone"), {}, s);
        QVERIFY(done.served && !done.answer.isValid() && done.forward == R::Nothing);
        // Five names from the table above plus the two bandwidth callbacks make seven; a new
        // callback has to raise this count.
        QCOMPARE(R::names().size(), 7);
        // Names must match as a whole: "terminateBroadcast" is refused although
        // "broadcastTerminated" is served.
        for (const char *name : {"noSuchCallback", "changeaudiencechatstatus", "", "terminateBroadcast"})
            QVERIFY(!R::decide(QString::fromLatin1(name), {QStringLiteral("true")}, s).served);
        // A device the row is not for: a phone-only row never applies to a tablet.
        R::Situation tablet;
        tablet.tablet = true;
        tablet.activeView = K::Chat;
        QCOMPARE(R::decide(AppConstants::MUTE_CLIENT, {QStringLiteral("true")}, tablet).forward, R::Nothing);
        // A role outside the known ones matches no role row.
        R::Situation odd;
        odd.activeView = K::PhoneVideo;
        odd.role = 99;
        QCOMPARE(R::decide(AppConstants::MUTE_CLIENT, {QStringLiteral("true")}, odd).forward, R::Nothing);
    }

    // The status codes give three outcomes: on air for 1 and 4, off air for 2 and 3, and no value
    // for the rest.
    void onAirFlagAndPops()
    {
        using B = BroadcastStatusRoute;
        QCOMPARE(B::onAir(1), std::optional<bool>(true));
        // A failed stop keeps the broadcast on air; a failed start keeps it off.
        QCOMPARE(B::onAir(4), std::optional<bool>(true));
        QCOMPARE(B::onAir(2), std::optional<bool>(false));
        QCOMPARE(B::onAir(3), std::optional<bool>(false));
        // The negation tests whether a value is present, not what it is, so a result holding false
        // would fail here.
        for (int other : {0, 5, -1})
            QVERIFY(!B::onAir(other));

        // The slide depends on the screen being left: chat goes right, the attendee list left, and
        // the video screen has nothing to pop. With the first argument true the same audience
        // member stays on the chat screen.
        QCOMPARE(B::popFor(false, kAudience, K::Chat), B::PopSlideRight);
        QCOMPARE(B::popFor(false, kAudience, K::Attendee), B::PopSlideLeft);
        QCOMPARE(B::popFor(false, kAudience, K::PhoneVideo), B::Stay);
        QCOMPARE(B::popFor(true, kAudience, K::Chat), B::Stay);
        // Hosts and candidates stay where they are on both screens that the audience is taken away
        // from.
        for (int role : {kHost, kCandidate})
            for (K::Screen v : {K::Chat, K::Attendee})
                QCOMPARE(B::popFor(false, role, v), B::Stay);
    }
};

// The code under test works on values alone, so a core application without a GUI is enough and no
// display is needed.
QTEST_GUILESS_MAIN(tst_CallbackRoute)
#include "tst_callback_route.moc"
