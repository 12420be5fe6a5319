/*
 * Checks the shell's state without any widgets: a configuration's defaults and change notices, the
 * static cache that turns a launch link into an API address, and a queue with its own reading
 * cursor. Settings and cache outlive a single test, so init() resets both. A configuration takes
 * its overrides from the settings when it is constructed, so those have to be set first. The cache
 * writes the address into the configuration it was given, so that one has to be in place before a
 * link arrives.
 */
#include <QtTest>

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/collection/Queue.h"
#include "broadcaster/model/Host.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/AppSettings.h"

// The configuration record, the application-wide state with its launch-link rules, and
// the chat history queue.
class tst_ShellState : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        AppSettings::resetForTest();
        ApplicationCache::resetForTest();
    }

    // With the settings cleared by init(), these are the built-in values. Composed addresses are
    // checked as base plus token, joined without a separator, so a base has to bring its own
    // trailing slash.
    void defaultsAreBuiltInAndPointAtLoopback()
    {
        BroadcasterConfig config;
        QCOMPARE(config.userType(), 3);
        QCOMPARE(config.deviceType(), QStringLiteral("phone"));
        QCOMPARE(config.attendeeLimit, 500);
        QVERIFY(config.allowPublicChats() && config.allowPublicAttendeeList());
        QVERIFY(config.firstTimeDisplayed() && config.scrollingChatMsgEnabled() && !config.chatBlocked);
        QCOMPARE(config.camStreamName(), QStringLiteral("Office_5_mobile_user_stream_id"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]{96}$")).match(config.token).hasMatch());
        QCOMPARE(config.authenticateUrl, QStringLiteral("http://127.0.0.1:9090/ds/api/login/bc"));
        QCOMPARE(config.minimumAPKVersionUrl,
                 QStringLiteral("http://127.0.0.1:9090/ds/api/system/bcminimumapkversion"));
        QCOMPARE(config.loadBalancerUrl, QStringLiteral("http://127.0.0.1:9090/lbBC/api/findserver/"));
        QVERIFY(config.kerloStreamingUrl.startsWith(QLatin1String("rtmp://127.0.0.1")));
        QVERIFY(config.kerloStreamingUrl.endsWith(QLatin1String("/KerloBroadcaster/")));
        QCOMPARE(config.APIUrl, config.qaAPIUrl + config.token);
        QVERIFY(config.qaAPIUrl.endsWith(QLatin1String("/API/broadcast/")));
        QVERIFY(config.assetUrl.endsWith(QStringLiteral("/api/assets/") + config.token));
        QVERIFY(config.voEndPointUrl.endsWith(QLatin1Char('/')));
        // These three have no default and stay empty until something fills them in.
        QVERIFY(config.departUrl.isEmpty() && config.updatePropertyUrl.isEmpty() &&
                config.broadcastSessionUrl.isEmpty());
        QCOMPARE(config.storeUrl + config.packageId,
                 QStringLiteral("market://details?id=com.kerlo.broadcaster"));
        // The start time is taken at construction, so the check allows a minute of slack instead
        // of an exact match.
        QVERIFY(qAbs(config.broadcastStartTime.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // Only the token and two addresses are set, yet the composed ones change too: APIUrl is the
    // new QA base followed by 777, while assetUrl keeps its own base and takes just the token.
    void endpointSettingsOverrideDefaults()
    {
        AppSettings::setForTest(QStringLiteral("endpoints/token"), QStringLiteral("777"));
        AppSettings::setForTest(QStringLiteral("endpoints/qaAPIUrl"),
                                QStringLiteral("http://qa.example/API/broadcast/"));
        AppSettings::setForTest(QStringLiteral("endpoints/authenticateUrl"),
                                QStringLiteral("http://acc/login"));
        // Constructed after the settings are in place, since that is when they are read.
        BroadcasterConfig config;
        QCOMPARE(config.token, QStringLiteral("777"));
        QCOMPARE(config.authenticateUrl, QStringLiteral("http://acc/login"));
        // Defaults built on the token and the QA base follow the settings.
        QCOMPARE(config.APIUrl, QStringLiteral("http://qa.example/API/broadcast/777"));
        QVERIFY(config.assetUrl.endsWith(QLatin1String("/api/assets/777")));
    }

    // A notice carries the property name, the old value and the new one. The second setUserType(1)
    // changes nothing and stays silent, so seven calls give six notices.
    void observableFieldsAnnounceRealChanges()
    {
        BroadcasterConfig config;
        QSignalSpy spy(&config, &BroadcasterConfig::propertyChange);
        config.setUserType(1);
        config.setUserType(1);
        config.setDeviceType(QStringLiteral("tablet"));
        config.setAllowPublicChats(false);
        config.setAllowPublicAttendeeList(false);
        config.setFirstTimeDisplayed(false);
        config.setScrollingChatMsgEnabled(false);
        QCOMPARE(spy.count(), 6);
        QCOMPARE(spy.at(0), (QVariantList{QStringLiteral("userType"), 3, 1}));
        QCOMPARE(spy.at(1), (QVariantList{QStringLiteral("deviceType"), QStringLiteral("phone"),
                                          QStringLiteral("tablet")}));
        QCOMPARE(spy.at(2), (QVariantList{QStringLiteral("allowPublicChats"), true, false}));
        QCOMPARE(spy.at(5).at(0).toString(), QStringLiteral("scrollingChatMsgEnabled"));
        // The properties are reachable by name too, as bound controls read them.
        QCOMPARE(config.property("userType").toInt(), 1);
    }

    // The invite address is composed when the token is set, from voEndPointUrl as it is at that
    // moment. The prefix therefore has to be set before the token; changing it later leaves
    // existing addresses alone. Before any token is set, both addresses are empty.
    void inviteUrlsKeepThePrefixOfTheirMoment()
    {
        BroadcasterConfig config;
        QVERIFY(config.currentCandidateInviteUrl().isEmpty() && config.currentAudienceInviteUrl().isEmpty());
        config.voEndPointUrl = QStringLiteral("http://web/");
        config.setCurrentCandidateToken(QStringLiteral("c1"));
        config.setCurrentAudienceToken(QStringLiteral("a1"));
        config.voEndPointUrl = QStringLiteral("http://other/");
        QCOMPARE(config.currentCandidateInviteUrl(),
                 QStringLiteral("http://web/broadcasts/broadcast.aspx?token=c1"));
        QCOMPARE(config.currentAudienceInviteUrl(),
                 QStringLiteral("http://web/broadcasts/broadcast.aspx?token=a1"));
    }

    // Static properties have no object of their own to signal from, so one notifier object does it
    // for them. Setting the same scale factor twice gives a single notice, hence three notices for
    // four calls.
    void observableStaticsAnnounceTheirChanges()
    {
        QSignalSpy spy(ApplicationCache::notifier(), &ApplicationCache::propertyChange);
        ApplicationCache::setScaleFactor(1.5);
        ApplicationCache::setScaleFactor(1.5);
        Host host;
        ApplicationCache::setHost(&host);
        auto *config = new BroadcasterConfig;
        ApplicationCache::setConfiguration(config);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0), (QVariantList{QStringLiteral("scaleFactor"), 1.0, 1.5}));
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("host"));
        // Pointers travel in the notice as QObject *, so a listener has to read them back as that
        // type.
        QCOMPARE(spy.at(1).at(2).value<QObject *>(), &host);
        QCOMPARE(spy.at(2).at(2).value<QObject *>(), config);
        // The host is a local variable, so the cache must let go of it before it is destroyed
        // here.
        ApplicationCache::setHost(nullptr);
    }

    void rtmpUrlJoinsBaseAndScope()
    {
        QVERIFY(ApplicationCache::rtmpUrl().isNull());
        auto *config = new BroadcasterConfig;
        ApplicationCache::setConfiguration(config);
        config->kerloStreamingUrl = QStringLiteral("rtmp://host/app");
        config->scopeName = QStringLiteral("S1");
        QCOMPARE(ApplicationCache::rtmpUrl(), QStringLiteral("rtmp://host/appS1"));
    }

    // The letter in front of an expected address tells which base was chosen: D development, Q QA,
    // P production. The last column tells whether the link is kept as the current one.
    void launchLinkRules_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("apiUrl");
        QTest::addColumn<bool>("stored");

        QTest::newRow("production") << "http://web.example/b.aspx?token=123"
                                    << "P/123" << true;
        QTest::newRow("qa") << "http://qa.example/b.aspx?token=42"
                            << "Q/42" << true;
        // This link carries both marks, and development wins, so it has to be tested before QA.
        QTest::newRow("dev before qa") << "http://qa.dev.example/b?token=9"
                                       << "D/9" << true;
        // Everything after the first "token=" is the token, here "1&token=2". Encoding turns &
        // into %26 and = into %3D, which gives 1%26token%3D2.
        QTest::newRow("first token= only") << "x?token=1&token=2"
                                           << "P/1%26token%3D2" << true;
        // Encoded slashes, question marks and hashes cannot start a new path segment, query or
        // fragment, so the whole token stays one segment behind the base.
        QTest::newRow("further parameters, encoded as one segment")
            << "x?token=12/../../admin?a=b#c"
            << "P/12%2F..%2F..%2Fadmin%3Fa%3Db%23c" << true;
        // Percent-encoding leaves dots as they are, so ".." would still act as a step up in the
        // path. The address is cleared instead, though the link itself is stored.
        QTest::newRow("dot segment") << "x?token=.."
                                     << "" << true;
        // A link without a token also clears the address, but the stored link stays what it was.
        QTest::newRow("no token") << "http://web.example/b.aspx"
                                  << "" << false;
        // Empty text leaves the address untouched and is not stored, yet it is still announced
        // because it differs from the stored default.
        QTest::newRow("empty") << ""
                               << "INITIAL" << false;
        QTest::newRow("default text") << "empty launch link url"
                                      << "INITIAL" << false;
    }

    void launchLinkRules()
    {
        QFETCH(QString, link);
        QFETCH(QString, apiUrl);
        QFETCH(bool, stored);
        auto *config = new BroadcasterConfig;
        config->developmentAPIUrl = QStringLiteral("D/");
        config->qaAPIUrl = QStringLiteral("Q/");
        config->productionAPIUrl = QStringLiteral("P/");
        // A marker that no rule can produce, so an address left alone can be told from one that
        // was cleared.
        config->APIUrl = QStringLiteral("INITIAL");
        ApplicationCache::setConfiguration(config);
        QSignalSpy spy(ApplicationCache::notifier(), &ApplicationCache::launchLinkUrlChanged);

        ApplicationCache::setLaunchLinkUrl(link);
        QCOMPARE(config->APIUrl, apiUrl);
        QCOMPARE(ApplicationCache::launchLinkUrl(), stored ? link : ApplicationCache::LAUNCH_LINK_DEFAULT);
        // A text that differs from the stored link is announced even when it changed nothing.
        QCOMPARE(spy.count(), link == ApplicationCache::LAUNCH_LINK_DEFAULT ? 0 : 1);
    }

    // The link without a token empties the address but does not replace the stored link. Giving
    // the first link again is then no change, so the address stays empty instead of being built a
    // second time.
    void launchLinkGivenAgainChangesNothing()
    {
        auto *config = new BroadcasterConfig;
        ApplicationCache::setConfiguration(config);
        const QString link = QStringLiteral("http://web/b?token=555");
        ApplicationCache::setLaunchLinkUrl(link);
        QCOMPARE(config->APIUrl, config->productionAPIUrl + QStringLiteral("555"));
        ApplicationCache::setLaunchLinkUrl(QStringLiteral("http://web/no-token"));
        QVERIFY(config->APIUrl.isEmpty());
        QCOMPARE(ApplicationCache::launchLinkUrl(), link);

        QSignalSpy spy(ApplicationCache::notifier(), &ApplicationCache::propertyChange);
        ApplicationCache::setLaunchLinkUrl(link);
        QVERIFY(config->APIUrl.isEmpty());
        QCOMPARE(spy.count(), 0);
    }

    // The cursor starts at the first element, and peek() reads there without removing anything.
    // Past the last element it gives an invalid QVariant, and further moves keep it there until a
    // reset.
    void queueCursor()
    {
        Queue queue;
        QVERIFY(queue.isEmpty());
        QVERIFY(!queue.peek().isValid() && !queue.peekLast().isValid());
        queue.moveCursorForPeek(); // harmless when empty
        queue.enqueue(1);
        queue.enqueue(2);
        queue.enqueue(3);
        queue.moveCursorForPeek();
        queue.moveCursorForPeek();
        QCOMPARE(queue.peek(), QVariant(3));
        queue.moveCursorForPeek();
        QVERIFY(!queue.peek().isValid());
        queue.moveCursorForPeek();
        QVERIFY(!queue.peek().isValid());
        queue.resetCursorForPeek();
        QCOMPARE(queue.peek(), QVariant(1));
        queue.moveCursorForPeek();
        // This puts the cursor on 2. Adding 4 then sends it back to the front, so peek() gives 1
        // again, while peekLast() does not depend on the cursor.
        queue.enqueue(4);
        QCOMPARE(queue.peek(), QVariant(1));
        QCOMPARE(queue.peekLast(), QVariant(4));
        queue.clear();
        QVERIFY(queue.isEmpty());
        QVERIFY(!queue.peekLast().isValid() && !queue.peek().isValid());
        // Shows that clear() leaves the cursor usable: the next element added is the one it reads.
        queue.enqueue(5);
        QCOMPARE(queue.peek(), QVariant(5));
    }

    // If clearing used one nested call per element, a chain of 200000 could exhaust the stack, so
    // the length is what gives this test its force.
    void longHistoryClearsWithoutRecursion()
    {
        Queue queue;
        for (int i = 0; i < 200000; ++i)
            queue.enqueue(i);
        QCOMPARE(queue.peekLast(), QVariant(199999));
        queue.clear();
        QVERIFY(queue.isEmpty());
    }
};

// This creates a QCoreApplication only, so these tests run without a display.
QTEST_GUILESS_MAIN(tst_ShellState)
#include "tst_shell_state.moc"
