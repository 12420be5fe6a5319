#include "broadcaster/AppConstants.h"
#include "broadcaster/model/ChatHistory.h"
#include "broadcaster/model/ChatMessage.h"
#include "broadcaster/model/ScrollingChatModel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QVariantMap chat(const QString &user, const QString &text, int id)
{
    return {{"userName", user}, {"chatText", text}, {"chatId", id}};
}
int countOf(ChatHistory &history)
{
    int n = 0;
    history.resetCursorForPeek();
    for (; history.peek().isValid(); history.moveCursorForPeek())
        ++n;
    history.resetCursorForPeek();
    return n;
}
QVariantMap change(const QString &code, const QString &name)
{
    return {{"code", code}, {"name", name}};
}
} // namespace

class tst_ScrollingChat : public QObject
{
    Q_OBJECT
private slots:
    void cutAt32Units_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
        QTest::newRow("32 shown whole") << QString(32, 'a') << QString(32, 'a');
        QTest::newRow("33 cut to 32") << QString(33, 'a') << QString(32, 'a') + "...";
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("pair ending at 32 shown whole")
            << QString(30, 'a') + emoji << QString(30, 'a') + emoji;
        QTest::newRow("pair across the cut left out whole")
            << QString(31, 'a') + emoji << QString(31, 'a') + "...";
        QTest::newRow("pair just inside the cut kept")
            << QString(30, 'a') + emoji + "b" << QString(30, 'a') + emoji + "...";
        QTest::newRow("pair just after the cut") << QString(32, 'a') + emoji << QString(32, 'a') + "...";
    }
    void cutAt32Units()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ScrollingChatModel::formatChats(text), shown);
    }

    void switchByRoleAndPermission_data()
    {
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("on");
        QTest::newRow("audience allowed") << true << 3 << true << false << true;
        QTest::newRow("audience not allowed") << true << 3 << false << false << false;
        QTest::newRow("audience blocked") << true << 3 << true << true << false;
        QTest::newRow("audience off") << false << 3 << true << false << false;
        QTest::newRow("candidate not allowed") << true << 2 << false << true << true;
        QTest::newRow("host off") << false << 1 << true << false << false;
    }
    void switchByRoleAndPermission()
    {
        QFETCH(bool, wanted);
        QFETCH(int, role);
        QFETCH(bool, allowed);
        QFETCH(bool, blocked);
        QFETCH(bool, on);
        QCOMPARE(ScrollingChatModel::switchFor(wanted, role, allowed, blocked), on);
    }

    void changesBecomeTheLineAndTheHistory()
    {
        ChatHistory history;
        ScrollingChatModel model(&history);
        QSignalSpy lines(&model, &ScrollingChatModel::lineChanged);
        QVariantMap data{{"1", chat("Ann <b>Lee</b>", "hello", 1)}, {"2", chat("Bob", QString(40, 'x'), 2)}};
        model.onChatsChanged(data, {change("change", "1")});
        QCOMPARE(model.line(), QStringLiteral("Ann <b>Lee</b>: hello"));
        // The same message again (the chat pane read it too), a delete, a success and an entry
        // without a slot name change nothing.
        model.onChatsChanged(data, {change("change", "1"), change("delete", "2"), change("success", "2"),
                                    QVariantMap{{"code", "change"}}});
        QCOMPARE(lines.size(), 2);
        QCOMPARE(countOf(history), 1);
        // The latest message only, its text cut.
        model.onChatsChanged(data, {change("change", "2")});
        QCOMPARE(model.line(), "Bob: " + QString(32, 'x') + "...");
        QCOMPARE(countOf(history), 2);
        // The whole record is stored, the text uncut.
        QCOMPARE(history.peekLast().toMap().value("chatText").toString(), QString(40, 'x'));
        // A slot that holds no message is passed over.
        data.insert("3", QStringLiteral("not a message"));
        model.onChatsChanged(data, {change("change", "3")});
        QCOMPARE(countOf(history), 2);
        QCOMPARE(lines.size(), 3);
    }
};

QTEST_GUILESS_MAIN(tst_ScrollingChat)
#include "tst_scrolling_chat.moc"
