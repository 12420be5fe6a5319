/*
 * Checks how a SharedObject subscribes, applies the server's events, reports them and lets go,
 * using a NetConnection and a FakeRtmpServer. getRemote() gives the object for a name and uri,
 * connectTo() makes it send a Use message, and the events that come back change data() and are
 * reported as a list through the sync signal. Several tests wait for the Use message before they
 * send events, so that the server has seen the subscription first. The objects are raw pointers
 * that the tests must delete, unless releaseRemote() or a listener ends them earlier.
 */
#include "FakeRtmpServer.h"

#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using Event = SharedObjectMessage::Event;
// QTest::addColumn and QFETCH carry values in a QVariant, so the nested event lists of
// firstReport_data() have to be known as metatypes.
Q_DECLARE_METATYPE(QList<SharedObjectMessage::Event>)
Q_DECLARE_METATYPE(QList<QList<SharedObjectMessage::Event>>)

class TestSharedObject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneInstancePerNameAndUri();
    void releasingAUriFreesItsObjects();
    void firstReport_data();
    void firstReport();
    void laterChangesAndDataTiming();
    void listenersAndClose();
    void connectBeforeConnectionSucceeds();
    void badMessageIgnored();
    void statusListenerClosesOrDeletes();

private:
    bool connectClient();
    FakeRtmpServer *server = nullptr;
    NetConnection *nc = nullptr;
    // Objects for cleanup() to delete. An object may be listed only once and must not be deleted
    // elsewhere, or it would be freed twice.
    QList<SharedObject *> made;
    SharedObject *so(const QString &name)
    {
        // The uri is read at this moment, so the tests call so() after connecting. A second call
        // for the same name would return the same object and list it twice.
        SharedObject *s = SharedObject::getRemote(name, nc->uri());
        made << s;
        return s;
    }
};

static Event ev(quint8 type, const QString &name = {}, const QVariant &value = {})
{
    return SharedObjectMessage::event(type, name, value);
}

// Builds one entry as sync reports it. The name is left out when empty, because a map with an
// empty "name" would not equal one without the key, as for "clear".
static QVariantMap el(const QString &code, const QString &name = {})
{
    QVariantMap m{{"code", code}};
    if (!name.isEmpty())
        m.insert("name", name);
    return m;
}

void TestSharedObject::init()
{
    server = new FakeRtmpServer;
    nc = new NetConnection;
}

void TestSharedObject::cleanup()
{
    // The objects go before the connection they were attached to. qDeleteAll() leaves the pointers
    // in the list, so it is cleared before the next test uses it.
    qDeleteAll(made);
    made.clear();
    delete nc;
    delete server;
}

bool TestSharedObject::connectClient()
{
    // Watching starts before the connect call, and the first status decides: any code but Success
    // gives false, as does 15 seconds of silence.
    QSignalSpy spy(nc, &NetConnection::netStatus);
    nc->connectTo(server->url(), {});
    return spy.wait(15000) && spy.at(0).at(0).toMap().value("code") == "NetConnection.Connect.Success";
}

void TestSharedObject::oneInstancePerNameAndUri()
{
    SharedObject *a = SharedObject::getRemote("chats", "rtmp://h/app/1");
    SharedObject *b = SharedObject::getRemote("chats", "rtmp://h/app/1");
    SharedObject *c = SharedObject::getRemote("chats", "rtmp://h/app/2");
    SharedObject *d = SharedObject::getRemote("user_map", "rtmp://h/app/1");
    QCOMPARE(a, b);
    QVERIFY(a != c && a != d);
    // b is left out because it is the same object as a and would be deleted twice.
    made << a << c << d;
}

void TestSharedObject::releasingAUriFreesItsObjects()
{
    // A broadcast left: its objects go, joining again makes new ones; other broadcasts keep theirs.
    const QString left = QStringLiteral("rtmp://h/app/left");
    // A QPointer turns null when its object dies, which is how the release is observed. These two
    // stay out of made because releaseRemote() ends them.
    QPointer<SharedObject> chats = SharedObject::getRemote("chats", left);
    QPointer<SharedObject> users = SharedObject::getRemote("user_map", left);
    SharedObject *other = SharedObject::getRemote("chats", "rtmp://h/app/stays");
    made << other;
    SharedObject::releaseRemote(left);
    // Asked for before the event loop runs again, when the old object may still exist; its name
    // must be free for a new one already.
    SharedObject *again = SharedObject::getRemote("chats", left);
    made << again;
    QVERIFY(again != chats);
    // Retrying runs the event loop, so a deletion that is put off until then also counts.
    QTRY_VERIFY(!chats && !users);
    // The old object's end leaves the new one in place.
    QCOMPARE(SharedObject::getRemote("chats", left), again);
    QCOMPARE(SharedObject::getRemote("chats", "rtmp://h/app/stays"), other);
}

void TestSharedObject::firstReport_data()
{
    // Each inner list is one message from the server.
    QTest::addColumn<QList<QList<Event>>>("messages");
    QTest::addColumn<QVariantList>("changes");
    const QVariantMap e1{{"streamName", "h"}, {"streamType", "host"}};
    // The first four rows deliver these same three events in a different order or split over two
    // messages, and expect the same report: clear, then the change of "h". Use-success itself
    // gives no entry.
    const Event use = ev(SharedObjectMessage::UseSuccess), clear = ev(SharedObjectMessage::Clear),
                change = ev(SharedObjectMessage::Change, "h", e1);
    QTest::newRow("use-success then clear")
        << QList<QList<Event>>{{use, clear, change}} << QVariantList{el("clear"), el("change", "h")};
    QTest::newRow("clear then use-success")
        << QList<QList<Event>>{{clear, use, change}} << QVariantList{el("clear"), el("change", "h")};
    QTest::newRow("use-success alone first")
        << QList<QList<Event>>{{use}, {clear, change}} << QVariantList{el("clear"), el("change", "h")};
    QTest::newRow("use-success alone last")
        << QList<QList<Event>>{{clear, change}, {use}} << QVariantList{el("clear"), el("change", "h")};
    // There is no clear here, and the success event names no slot, so its entry has no "name"
    // either.
    QTest::newRow("success without a slot")
        << QList<QList<Event>>{{use, ev(SharedObjectMessage::Success), change}}
        << QVariantList{el("success"), el("change", "h")};
}

void TestSharedObject::firstReport()
{
    QFETCH(QList<QList<Event>>, messages);
    QFETCH(QVariantList, changes);
    QVERIFY(connectClient());
    SharedObject *list = so("broadcast_stream_list");
    QVariantList reported;
    // The lists are joined, so the entries and their order matter but not how many sync signals
    // carried them.
    connect(list, &SharedObject::sync, this, [&](const QVariantList &l) { reported += l; });
    list->connectTo(nc);
    QVERIFY(
        server->waitForMessage([](const RtmpMessage &m) { return m.type == RtmpMessage::SharedObjectAmf0; }));
    QCOMPARE(server->sharedObjectMessages.size(), 1);
    QCOMPARE(server->sharedObjectMessages[0].name, QStringLiteral("broadcast_stream_list"));
    QCOMPARE(server->sharedObjectMessages[0].events.value(0).type, quint8(SharedObjectMessage::Use));
    for (const QList<Event> &events : std::as_const(messages))
        server->sendSharedObject("broadcast_stream_list", events);
    // Both conditions are needed because which comes last depends on the row: use-success may
    // arrive before or after the change.
    QTRY_VERIFY_WITH_TIMEOUT(list->isConnected() && reported.size() >= changes.size(), 15000);
    // Leaves time for a surplus entry, which the ">=" above would not notice.
    QTest::qWait(50);
    QCOMPARE(reported, changes);
    QCOMPARE(list->data().value("h").toMap().value("streamType").toString(), QStringLiteral("host"));
}

void TestSharedObject::laterChangesAndDataTiming()
{
    QVERIFY(connectClient());
    SharedObject *list = so("live_stream_list");
    list->connectTo(nc);
    QList<QVariantList> lists;
    QList<QVariantMap> dataAtSync;
    connect(list, &SharedObject::sync, this, [&](const QVariantList &l) {
        lists << l;
        // Copies the slots while the signal is being handled; read after the wait, they would show
        // only the final state.
        dataAtSync << list->data();
    });
    QVERIFY(
        server->waitForMessage([](const RtmpMessage &m) { return m.type == RtmpMessage::SharedObjectAmf0; }));
    server->sendSharedObject("live_stream_list",
                             {ev(SharedObjectMessage::UseSuccess), ev(SharedObjectMessage::Clear),
                              ev(SharedObjectMessage::Change, "a", 1),
                              ev(SharedObjectMessage::Change, "b", 2)});
    server->sendSharedObject("live_stream_list",
                             {ev(SharedObjectMessage::Change, "a", 3), ev(SharedObjectMessage::Remove, "b"),
                              ev(SharedObjectMessage::Success, "c"),
                              ev(SharedObjectMessage::Change, "d", QVariantMap{{"x", true}})},
                             2);
    // Goes to a name nobody subscribed to, so it must not cause a third sync on this object.
    server->sendSharedObject("other_object", {ev(SharedObjectMessage::Change, "z", 1)});
    QTRY_COMPARE_WITH_TIMEOUT(lists.size(), 2, 15000);
    QCOMPARE(lists[0], (QVariantList{el("clear"), el("change", "a"), el("change", "b")}));
    // A Remove event is reported as "delete". The success for "c" is reported but creates no slot,
    // so "c" is missing from the data compared below.
    QCOMPARE(lists[1],
             (QVariantList{el("change", "a"), el("delete", "b"), el("success", "c"), el("change", "d")}));
    // Each sync sees the slots as of its own message, even when both arrived together.
    QCOMPARE(dataAtSync[0], (QVariantMap{{"a", 1.0}, {"b", 2.0}}));
    // "a" was sent as the integer 3 and comes back as 3.0, since AMF0 numbers are doubles. "b" is
    // gone after its removal.
    QCOMPARE(dataAtSync[1], (QVariantMap{{"a", 3.0}, {"d", QVariantMap{{"x", true}}}}));
    QTest::qWait(100);
    QCOMPARE(lists.size(), 2);
}

void TestSharedObject::listenersAndClose()
{
    QVERIFY(connectClient());
    SharedObject *chats = so("chats");
    chats->connectTo(nc);
    int first = 0, second = 0;
    auto c1 = connect(chats, &SharedObject::sync, this, [&] { ++first; });
    connect(chats, &SharedObject::sync, this, [&] { ++second; });
    QVERIFY(
        server->waitForMessage([](const RtmpMessage &m) { return m.type == RtmpMessage::SharedObjectAmf0; }));
    server->sendSharedObject("chats", {ev(SharedObjectMessage::UseSuccess), ev(SharedObjectMessage::Clear),
                                       ev(SharedObjectMessage::Change, "1", "hello")});
    QTRY_COMPARE_WITH_TIMEOUT(second, 1, 15000);
    // Qt calls slots in the order they were connected, so the first counter is already up to date
    // when the second reaches 1.
    QCOMPARE(first, 1);
    // One listener leaves; the object stays subscribed for the other.
    disconnect(c1);
    server->sendSharedObject("chats", {ev(SharedObjectMessage::Change, "2", "again")});
    QTRY_COMPARE_WITH_TIMEOUT(second, 2, 15000);
    QCOMPARE(first, 1);
    // Still just the first Use message: removing a listener neither releases the object nor
    // subscribes it again.
    QCOMPARE(server->sharedObjectMessages.size(), 1);

    // close() releases and forgets; a new connect reports every slot as a change.
    QList<QVariantList> lists;
    connect(chats, &SharedObject::sync, this, [&](const QVariantList &l) { lists << l; });
    // No event loop runs between this send and close(), so the client can read the change only
    // after it has closed. Slot "3" must then appear neither in the lists nor in the data below.
    server->sendSharedObject("chats", {ev(SharedObjectMessage::Change, "3", "on its way")});
    chats->close();
    // close() empties the slots at once, without waiting for the server.
    QVERIFY(chats->data().isEmpty());
    QVERIFY(!chats->isConnected());
    QVERIFY(server->waitForMessage([](const RtmpMessage &m) {
        SharedObjectMessage so;
        return m.type == RtmpMessage::SharedObjectAmf0 &&
               SharedObjectMessage::decode(m.payload, so, nullptr) &&
               so.events.value(0).type == SharedObjectMessage::Release;
    }));
    chats->connectTo(nc);
    QVERIFY(server->waitForMessage([](const RtmpMessage &m) {
        SharedObjectMessage so;
        return m.type == RtmpMessage::SharedObjectAmf0 &&
               SharedObjectMessage::decode(m.payload, so, nullptr) &&
               so.events.value(0).type == SharedObjectMessage::Use && so.version == 0;
    }));
    // No clear is sent this time. Had the object kept its old slots, they could hide behind these
    // same values, which is why data() was checked right after close().
    server->sendSharedObject("chats", {ev(SharedObjectMessage::UseSuccess),
                                       ev(SharedObjectMessage::Change, "1", "hello"),
                                       ev(SharedObjectMessage::Change, "2", "again")});
    QTRY_COMPARE_WITH_TIMEOUT(lists.size(), 1, 15000);
    QCOMPARE(lists[0], (QVariantList{el("change", "1"), el("change", "2")}));
    // Two slots, not three: the late "3" was dropped.
    QCOMPARE(chats->data().size(), 2);
}

void TestSharedObject::connectBeforeConnectionSucceeds()
{
    // The connection has not been given an address yet, so the uri is taken from the server
    // instead of through so().
    SharedObject *docs = SharedObject::getRemote("shared_document", server->url());
    made << docs;
    // The subscription has to be remembered and sent once the connection succeeds, which the wait
    // below confirms.
    docs->connectTo(nc);
    nc->connectTo(server->url(), {});
    QVERIFY(
        server->waitForMessage([](const RtmpMessage &m) { return m.type == RtmpMessage::SharedObjectAmf0; }));
    QCOMPARE(server->sharedObjectMessages.value(0).name, QStringLiteral("shared_document"));
    QVERIFY(nc->isConnected());
}

void TestSharedObject::badMessageIgnored()
{
    QVERIFY(connectClient());
    SharedObject *list = so("user_map");
    QSignalSpy sync(list, &SharedObject::sync);
    list->connectTo(nc);
    // A change whose value is cut short: dropped whole, the connection stays.
    server->send(RtmpMessage::make(
        RtmpMessage::SharedObjectAmf0, 3, 0, 0,
        QByteArray::fromHex("0008757365725f6d6170 00000001 0000000000000000 04 00000006 000161 0240")));
    // The event in the message above announces 6 bytes (00000006) but only 5 follow (000161 0240).
    // This valid message comes after it on the same connection, so its sync shows that the bad one
    // has already been handled.
    server->sendSharedObject("user_map", {ev(SharedObjectMessage::Change, "ok", 1)});
    QVERIFY(sync.wait(15000));
    // A single sync naming only "ok" shows that nothing of the damaged change was reported.
    QCOMPARE(sync.size(), 1);
    QCOMPARE(sync.at(0).at(0).toList(), QVariantList{el("change", "ok")});
    QVERIFY(nc->isConnected());
}

void TestSharedObject::statusListenerClosesOrDeletes()
{
    QVERIFY(connectClient());
    SharedObject *closing = so("closing");
    // Not made through so(), because the listener deletes this object and cleanup() would free it
    // again.
    SharedObject *deleting = SharedObject::getRemote("deleting", nc->uri());
    QPointer<SharedObject> watch(deleting);
    QSignalSpy sync(closing, &SharedObject::sync);
    // Sender and receiver are the same object, so close() runs directly inside the signal, while
    // the message is still being worked through.
    connect(closing, &SharedObject::netStatus, closing, &SharedObject::close);
    // The object is destroyed in the middle of its own signal, so the code that emits it must not
    // touch the object afterwards.
    connect(deleting, &SharedObject::netStatus, deleting, [deleting] { delete deleting; });
    closing->connectTo(nc);
    deleting->connectTo(nc);
    QVERIFY(server->waitForMessage([](const RtmpMessage &m) {
        SharedObjectMessage so;
        return m.type == RtmpMessage::SharedObjectAmf0 &&
               SharedObjectMessage::decode(m.payload, so, nullptr) && so.name == "deleting";
    }));
    // The status stands in the middle on purpose: its listener ends the object while the change of
    // "a" is still waiting in the same message.
    const QList<Event> events{ev(SharedObjectMessage::UseSuccess),
                              ev(SharedObjectMessage::Status, "SharedObject.Flush.Failed", "error"),
                              ev(SharedObjectMessage::Change, "a", 1)};
    server->sendSharedObject("deleting", events);
    server->sendSharedObject("closing", events);
    // The pointer turns null once the listener has deleted the object.
    QTRY_VERIFY_WITH_TIMEOUT(!watch, 15000);
    QVERIFY(server->waitForMessage([](const RtmpMessage &m) {
        SharedObjectMessage so;
        return m.type == RtmpMessage::SharedObjectAmf0 &&
               SharedObjectMessage::decode(m.payload, so, nullptr) && so.name == "closing" &&
               so.events.value(0).type == SharedObjectMessage::Release;
    }));
    // What followed the status in the message is not applied to the closed object.
    QTest::qWait(100);
    QVERIFY(closing->data().isEmpty());
    // Neither use-success nor the change after the status may have produced a report.
    QCOMPARE(sync.size(), 0);
    QVERIFY(nc->isConnected());
}

QTEST_GUILESS_MAIN(TestSharedObject)
#include "tst_sharedobject.moc"
