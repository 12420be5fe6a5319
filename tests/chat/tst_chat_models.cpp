/*
 * Checks the chat's value rules and its shared history against fixed tables and small change
 * lists. The table tests pair a _data method, which fills named rows, with a slot that fetches one
 * row and compares. The history tests build records with record(), name them with changes() and
 * feed them to ChatModel objects that share one ChatHistory; what comes out through messageArrived
 * is reduced by texts(). Each history test makes its own ChatHistory, so the slots do not depend
 * on their order.
 */
#include <QtTest>

#include "broadcaster/model/ChatFormat.h"
#include "broadcaster/model/ChatHistory.h"
#include "broadcaster/model/ChatMessage.h"
#include "broadcaster/model/ChatModel.h"

// The chat's rules without widgets: the time text, the header rule, the links, and the
// history fed by "chats" change lists from more than one reader.
class tst_ChatModels : public QObject
{
    Q_OBJECT

    static QVariantMap record(const QString &user, const QString &text, double id)
    {
        // The time is a fixed instant, so two calls with the same arguments give equal records and
        // a test can send a duplicate just by calling again.
        return ChatMessage{user, text, id, QDateTime::fromSecsSinceEpoch(0, Qt::UTC)}.toVariant();
    }
    // Builds the list that goes beside a data map: one entry per slot name, all with the same
    // code. The names are keys of that map, so changes({"3"}) beside a map of three records
    // announces the third alone.
    static QVariantList changes(const QStringList &slotNames, const QString &code = QStringLiteral("change"))
    {
        QVariantList out;
        for (const QString &s : slotNames)
            out.append(QVariantMap{{"code", code}, {"name", s}});
        return out;
    }
    // Reduces messages to their text, so one QCOMPARE checks number, order and content together.
    static QStringList texts(const QList<ChatMessage> &messages)
    {
        QStringList out;
        for (const ChatMessage &m : messages)
            out << m.chatText;
        return out;
    }

private slots:
    // The rows stand on both sides of each switch of the twelve-hour clock. Midnight's hour stays
    // 00 while noon's is 12: 0:05 gives 00:05 AM, 12:00 gives 12:00 PM, and 13:07 wraps to 01:07
    // PM.
    void timeString_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("midnight") << QTime(0, 0) << "00:00 AM";
        QTest::newRow("just after midnight") << QTime(0, 5) << "00:05 AM";
        QTest::newRow("morning") << QTime(9, 3) << "09:03 AM";
        QTest::newRow("before noon") << QTime(11, 59) << "11:59 AM";
        QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
        QTest::newRow("afternoon") << QTime(13, 7) << "01:07 PM";
        QTest::newRow("evening") << QTime(22, 10) << "10:10 PM";
        QTest::newRow("last minute") << QTime(23, 59) << "11:59 PM";
    }
    void timeString()
    {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        QCOMPARE(ChatFormat::createTimeString(time), text);
    }

    void timeStringReadsTheDevicesZone()
    {
        // 11:30 UTC is 01:30 PM two hours east and 06:30 AM five hours west.
        const QDateTime instant(QDate(2026, 3, 1), QTime(11, 30), Qt::UTC);
        // The zone is passed in as an offset in seconds, 7200 here, so the result does not depend
        // on the machine that runs the test.
        QCOMPARE(ChatFormat::createTimeString(instant, QTimeZone(2 * 3600)), QStringLiteral("01:30 PM"));
        QCOMPARE(ChatFormat::createTimeString(instant, QTimeZone(-5 * 3600)), QStringLiteral("06:30 AM"));
        // A record whose time cannot be read shows none.
        QCOMPARE(ChatFormat::createTimeString(QDateTime()), QString());
        // A default QTime is invalid, unlike QTime(0, 0), which is midnight and does have a text.
        QCOMPARE(ChatFormat::createTimeString(QTime()), QString());
    }

    void header()
    {
        // An empty name beside a real one counts as a change of sender, as for a first message
        // with nobody before it.
        QVERIFY(ChatFormat::needsHeader(QString(), "Ann"));
        QVERIFY(!ChatFormat::needsHeader("Ann", "Ann"));
        // Names are compared with their case, so these count as two senders.
        QVERIFY(ChatFormat::needsHeader("Ann", "ann"));
        // Another participant with the local user's name is shown in the local colour too.
        QCOMPARE(ChatFormat::headerColor("Ann", "Ann"), QStringLiteral("#87b961"));
        QCOMPARE(ChatFormat::headerColor("Bob", "Ann"), QStringLiteral("#b1b1b1"));
    }

    void links_data()
    {
        QTest::addColumn<QString>("text");
        // Each link as "text=>address"; plain pieces as they are.
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("scheme") << "see http://example.com now"
                                << QStringList{"see ", "http://example.com=>http://example.com", " now"};
        QTest::newRow("https with path")
            << "https://a.b.org/x?y=1" << QStringList{"https://a.b.org/x?y=1=>https://a.b.org/x?y=1"};
        QTest::newRow("www without scheme")
            << "www.example.com" << QStringList{"www.example.com=>http://www.example.com"};
        // The link runs on to the end of the word, so the exclamation mark belongs to both its
        // text and its address.
        QTest::newRow("www with sub-name")
            << "go www.news.example.co.uk!"
            << QStringList{"go ", "www.news.example.co.uk!=>http://www.news.example.co.uk!"};
        QTest::newRow("bare name is no link") << "example.com" << QStringList{"example.com"};
        QTest::newRow("bare name with path")
            << "example.com/page" << QStringList{"example.com/page=>http://example.com/page"};
        QTest::newRow("bare name with query")
            << "example.org?q=1" << QStringList{"example.org?q=1=>http://example.org?q=1"};
        // The ending decides for a bare name: the four letters of info are too many, while com,
        // org and even the digits 14 in the next row are accepted.
        QTest::newRow("four letters before the slash") << "example.info/" << QStringList{"example.info/"};
        QTest::newRow("decimal number and slash") << "3.14/" << QStringList{"3.14/=>http://3.14/"};
        QTest::newRow("hyphenated host, scheme")
            << "http://my-site.example.com/a"
            << QStringList{"http://my-site.example.com/a=>http://my-site.example.com/a"};
        QTest::newRow("hyphenated host, www")
            << "www.my-site.com" << QStringList{"www.my-site.com=>http://www.my-site.com"};
        QTest::newRow("hyphenated host, bare")
            << "my-site.com/x" << QStringList{"my-site.com/x=>http://my-site.com/x"};
        QTest::newRow("scheme inside a query")
            << "www.a.com/?u=http://b.com"
            << QStringList{"www.a.com/?u=http://b.com=>http://www.a.com/?u=http://b.com"};
        // A link need not follow a space: the opening bracket becomes a plain piece, the closing
        // one stays in the link.
        QTest::newRow("link starts inside a word")
            << "(http://x.org)" << QStringList{"(", "http://x.org)=>http://x.org)"};
        QTest::newRow("two links") << "a.com/ b.com/"
                                   << QStringList{"a.com/=>http://a.com/", " ", "b.com/=>http://b.com/"};
        // Equal addresses stay two links, each at its own place in the text.
        QTest::newRow("same address twice")
            << "www.a.com www.a.com"
            << QStringList{"www.a.com=>http://www.a.com", " ", "www.a.com=>http://www.a.com"};
        // The scheme is recognised in capitals too, so no second one is added and the address
        // keeps its case.
        QTest::newRow("upper case") << "HTTP://EXAMPLE.COM"
                                    << QStringList{"HTTP://EXAMPLE.COM=>HTTP://EXAMPLE.COM"};
        QTest::newRow("mailto is no web address") << "mailto:bob" << QStringList{"mailto:bob"};
        // Only the bare name at the end becomes a link; the script text before it remains a plain
        // piece.
        QTest::newRow("javascript gets no scheme of its own")
            << "javascript:alert(1)//x.com/" << QStringList{"javascript:alert(1)//", "x.com/=>http://x.com/"};
        QTest::newRow("markup stays text") << "<b>hi</b> & \"q\"" << QStringList{"<b>hi</b> & \"q\""};
        QTest::newRow("line breaks kept") << "a\r\nb" << QStringList{"a\r\nb"};
    }
    // Writes each segment in the table's notation. The joined texts must also give back the input,
    // which proves that splitting loses, adds and reorders nothing.
    void links()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QStringList got;
        QString joined;
        for (const ChatFormat::Segment &s : ChatFormat::processHyperLink(text)) {
            got << (s.isLink() ? s.text + "=>" + s.address : s.text);
            joined += s.text;
        }
        QCOMPARE(got, pieces);
        QCOMPARE(joined, text);
    }

    void onlyWebPagesOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << "http://example.com" << true;
        QTest::newRow("https") << "https://example.com/x" << true;
        QTest::newRow("mailto") << "mailto:bob@example.com" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "http://" << false;
    }
    void onlyWebPagesOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        QCOMPARE(ChatFormat::canOpenLink(QUrl(url)), opens);
    }

    // store() returns true when it keeps a record and false when the record's id is already held.
    void historyKeepsOneRecordPerChatId()
    {
        ChatHistory history;
        QVERIFY(history.store(record("A", "one", 1)));
        QVERIFY(history.store(record("B", "two", 2)));
        // The same id again, also when another record was stored in between.
        QVERIFY(!history.store(record("A", "one", 1)));
        // record() takes the id as a double, so 2 and 2.0 are the same id; the next line keeps the
        // same user's message because its id is new.
        QVERIFY(!history.store(record("B", "two", 2.0)));
        QVERIFY(history.store(record("B", "three", 3)));
        // Records without an id cannot be told apart: each one is kept.
        QVERIFY(history.store(QVariantMap{{"userName", "C"}, {"chatText", "x"}}));
        QVERIFY(history.store(QVariantMap{{"userName", "C"}, {"chatText", "x"}}));
        QStringList seen;
        // peek() leaves the cursor where it is and gives an invalid QVariant past the last record,
        // which ends the loop. The step must move first and peek second; the other way round would
        // read "one" twice.
        for (QVariant r = history.peek(); r.isValid(); history.moveCursorForPeek(), r = history.peek())
            seen << r.toMap().value("chatText").toString();
        // Seven calls leave five records in order of arrival: the two repeated ids are dropped,
        // both records without an id stay.
        QCOMPARE(seen, (QStringList{"one", "two", "three", "x", "x"}));
        // Clearing forgets the ids too.
        history.clear();
        QVERIFY(history.isEmpty());
        QVERIFY(history.store(record("A", "one", 1)));
    }

    // Two models share one history, and shown collects the panel's signals alone. A message must
    // be stored once and still be announced by the panel, whichever model handles the change
    // first.
    void twoReadersOfOneChangeListStoreOnce()
    {
        ChatHistory history;
        ChatModel panel(&history);
        ChatModel strip(&history);
        panel.setEnabled(true);
        strip.setEnabled(true);
        QList<ChatMessage> shown;
        connect(&panel, &ChatModel::messageArrived, this, [&](const ChatMessage &m) { shown << m; });

        // Both readers get each synchronisation, in either order.
        const QVariantMap data{{"1", record("A", "hi", 1)}, {"2", record("B", "yo", 2)}};
        panel.applyChanges(data, changes({"1", "2"}));
        strip.applyChanges(data, changes({"1", "2"}));
        const QVariantMap more{
            {"1", record("A", "hi", 1)}, {"2", record("B", "yo", 2)}, {"3", record("A", "again", 3)}};
        // The strip goes first this time, and the panel must still announce "again". The map also
        // holds records 1 and 2, but only slot 3 is named, so the old ones are not announced a
        // second time.
        strip.applyChanges(more, changes({"3"}));
        panel.applyChanges(more, changes({"3"}));
        QCOMPARE(texts(shown), (QStringList{"hi", "yo", "again"}));

        // A late panel replays the history once, oldest first.
        ChatModel late(&history);
        QList<ChatMessage> replayed;
        connect(&late, &ChatModel::messageArrived, this, [&](const ChatMessage &m) { replayed << m; });
        // This model was never enabled: the switch that holds back applyChanges() does not hold
        // back a replay.
        late.replayHistory();
        QCOMPARE(texts(replayed), (QStringList{"hi", "yo", "again"}));
        // The replay stores nothing and leaves the cursor on the first record.
        QCOMPARE(history.peek().toMap().value("chatText").toString(), QStringLiteral("hi"));
        replayed.clear();
        late.replayHistory();
        // Because the cursor is back at the start, a second replay gives all three messages again.
        QCOMPARE(replayed.size(), 3);
    }

    // An entry takes effect when the model is enabled, the code is "change", and the entry names a
    // slot whose value is a record.
    void changeListRules()
    {
        ChatHistory history;
        ChatModel model(&history);
        QList<ChatMessage> shown;
        connect(&model, &ChatModel::messageArrived, this, [&](const ChatMessage &m) { shown << m; });
        const QVariantMap data{{"1", record("A", "hi", 1)}, {"2", QStringLiteral("not a record")}};

        // Nothing while disabled.
        model.applyChanges(data, changes({"1"}));
        QVERIFY(shown.isEmpty());
        QVERIFY(history.isEmpty());

        model.setEnabled(true);
        // Five entries that must all be passed over: a "delete" and a "success" for a slot with a
        // good record, a change to slot 2, whose value is a string, and two entries without a
        // name.
        QVariantList list = changes({"1"}, "delete") + changes({"1"}, "success") + changes({"2"}) +
                            QVariantList{QVariantMap{{"code", "change"}}, QVariantMap{{"code", "clear"}}};
        model.applyChanges(data, list);
        QVERIFY(shown.isEmpty());
        QVERIFY(history.isEmpty());

        // The same record is accepted now, so the earlier refusals came from the switch and the
        // list, not from the data.
        model.applyChanges(data, changes({"1"}));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().userName, QStringLiteral("A"));
        QCOMPARE(shown.first().chatId.toDouble(), 1.0);
    }

    // White space is cut at both ends only: "a\nb\n" loses its last break and keeps the inner one,
    // and input of nothing but white space comes out empty.
    void messageToSend_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("spaces and line breaks") << "  \n\r\t "
                                                << "";
        QTest::newRow("word with spaces") << "  hello  "
                                          << "hello";
        QTest::newRow("inner breaks kept") << "a\nb\n"
                                           << "a\nb";
    }
    void messageToSend()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(ChatModel::messageToSend(typed), sent);
    }
};

// Runs the slots under a QCoreApplication, which is enough because no widget is created here.
QTEST_GUILESS_MAIN(tst_ChatModels)
#include "tst_chat_models.moc"
