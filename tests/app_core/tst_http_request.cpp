/*
 * Runs HttpRequest against a local server that is new for each test row. A test sets the server's
 * answer, sends a request whose callback stores the HttpAnswer in an optional, and lets
 * QTRY_VERIFY_WITH_TIMEOUT turn the event loop until it is filled. The optional tells a callback
 * that came with no status from one that has not come. The last test reverses this and checks that
 * the callback stays silent.
 */
#include <QtTest>

#include "broadcaster/util/HttpRequest.h"
#include "support/TestHttpServer.h"

#include <QUrl>

#include <optional>

// The app's one HTTP helper against a loopback server: status rule, redirects, size cap, time-out.
class tst_HttpRequest : public QObject
{
    Q_OBJECT
private:
    TestHttpServer *m_server = nullptr;

    QNetworkRequest at(const QByteArray &path) const
    {
        return QNetworkRequest(QUrl(m_server->baseUrl() + path));
    }

private slots:
    void init()
    {
        m_server = new TestHttpServer(this);
        QVERIFY(m_server->listen());
    }
    void cleanup()
    {
        // The time-out is shared by all requests, so a failed test must not pass its short one on;
        // 0 restores the default.
        HttpRequest::setTimeoutForTest(0);
        delete m_server;
    }

    void statusRuleDecides_data()
    {
        // onlyTwo picks the {200, 202} rule over the default 2xx one, so 201 is refused though it
        // is a success status.
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("onlyTwo");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200 as 2xx") << 200 << false << true;
        QTest::newRow("204 as 2xx") << 204 << false << true;
        QTest::newRow("404 as 2xx") << 404 << false << false;
        QTest::newRow("202 as 200/202") << 202 << true << true;
        QTest::newRow("201 as 200/202") << 201 << true << false;
        QTest::newRow("429 as 200/202") << 429 << true << false;
    }
    void statusRuleDecides()
    {
        QFETCH(int, status);
        QFETCH(bool, onlyTwo);
        QFETCH(bool, accepted);
        // A 204 has no body in HTTP, so none is sent or expected.
        m_server->setAnswer(status, status == 204 ? QByteArray() : QByteArray("text"));
        HttpRequest::Options options;
        if (onlyTwo)
            options.accepts = HttpRequest::only({200, 202});
        std::optional<HttpAnswer> got;
        HttpRequest::get(at("/x"), options, this, [&got](const HttpAnswer &a) { got = a; });
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
        QCOMPARE(got->status, status);
        QCOMPARE(got->accepted, accepted);
        QCOMPARE(got->body, status == 204 ? QByteArray() : QByteArray("text"));
    }

    void aRedirectIsJudgedByTheFinalAnswer()
    {
        TestHttpServer::Answer moved;
        // 307 makes the client repeat the method and body at the new address; the last check
        // relies on that.
        moved.status = 307;
        moved.location = (m_server->baseUrl() + "/final").toUtf8();
        m_server->answer("/start", moved);
        m_server->answer("/final", {200, "done"});
        std::optional<HttpAnswer> got;
        HttpRequest::post(at("/start"), "body", {}, this, [&got](const HttpAnswer &a) { got = a; });
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
        QCOMPARE(got->status, 200);
        QVERIFY(got->accepted);
        QCOMPARE(got->body, QByteArray("done"));
        QCOMPARE(m_server->requests().last().path, QByteArray("/final"));
        QCOMPARE(m_server->requests().last().body, QByteArray("body"));
    }

    void aLongerAnswerIsNone()
    {
        m_server->setAnswer(200, QByteArray(5000, 'x'));
        HttpRequest::Options options;
        // 5000 bytes against a cap of 1000: the 200 that was sent is dropped with the body and
        // tooLarge is set.
        options.maxBody = 1000;
        std::optional<HttpAnswer> got;
        HttpRequest::get(at("/x"), options, this, [&got](const HttpAnswer &a) { got = a; });
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
        QVERIFY(!got->hasStatus());
        QVERIFY(got->tooLarge);
        QVERIFY(got->body.isEmpty());
        // Exactly the cap is still an answer.
        m_server->setAnswer(200, QByteArray(1000, 'x'));
        // Emptied so the wait below cannot pass on the earlier answer.
        got.reset();
        HttpRequest::get(at("/y"), options, this, [&got](const HttpAnswer &a) { got = a; });
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
        QCOMPARE(got->status, 200);
        QCOMPARE(got->body.size(), 1000);
    }

    void aSilentServerTimesOut()
    {
        TestHttpServer::Answer held;
        // The server takes the request but holds its answer back.
        held.held = true;
        m_server->answer("/", held);
        HttpRequest::setTimeoutForTest(300);
        QCOMPARE(HttpRequest::timeout(), 300);
        std::optional<HttpAnswer> got;
        HttpRequest::get(at("/silent"), {}, this, [&got](const HttpAnswer &a) { got = a; });
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
        QVERIFY(got->timedOut);
        QVERIFY(!got->hasStatus());
        QVERIFY(!got->accepted);
        // A time-out given with the request wins.
        HttpRequest::setTimeoutForTest(0);
        QCOMPARE(HttpRequest::timeout(), HttpRequest::DEFAULT_TIMEOUT_MS);
        HttpRequest::Options options;
        options.timeoutMs = 200;
        got.reset();
        HttpRequest::get(at("/silent2"), options, this, [&got](const HttpAnswer &a) { got = a; });
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
        QVERIFY(got->timedOut);
    }

    void noTransportIsNoStatus()
    {
        // Kept because the server is about to go, and at() would ask the new one.
        const QString base = m_server->baseUrl();
        delete m_server;
        // Not listening; it gives cleanup() an object to delete.
        m_server = new TestHttpServer(this); // on another port
        std::optional<HttpAnswer> got;
        HttpRequest::get(QNetworkRequest(QUrl(base + "/x")), {}, this,
                         [&got](const HttpAnswer &a) { got = a; });
        QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
        QVERIFY(!got->hasStatus());
        QVERIFY(!got->error.isEmpty());
        // With no status to describe, the error text is used.
        QCOMPARE(got->describe(), got->error);
    }

    void abortedOrOrphanedRequestsSayNothing()
    {
        TestHttpServer::Answer held;
        held.held = true;
        m_server->answer("/", held);
        int calls = 0;
        // QPointers show when each request object is gone.
        QPointer<HttpRequest> aborted =
            HttpRequest::get(at("/a"), {}, this, [&calls](const HttpAnswer &) { ++calls; });
        aborted->abort();
        auto *context = new QObject;
        QPointer<HttpRequest> orphan =
            HttpRequest::get(at("/b"), {}, context, [&calls](const HttpAnswer &) { ++calls; });
        delete context;
        // Lets the held answers go, so a callback would have something to report if it were still
        // connected.
        m_server->release("/");
        QTRY_VERIFY(!aborted && !orphan);
        // Turns the event loop a little longer, so a late callback would still be counted.
        QTest::qWait(50);
        QCOMPARE(calls, 0);
    }
};

QTEST_GUILESS_MAIN(tst_HttpRequest)
#include "tst_http_request.moc"
