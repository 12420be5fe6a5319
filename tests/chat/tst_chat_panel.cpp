/*
 * Checks what the chat widgets show, send and open. Messages go in through
 * ChatContent::appendData() or as change lists through a panel's model; sends end in a
 * RecordingCaller and opened links in a RecordingUrlOpener, where the tests read them back.
 * Configuration, scale factor and chat history are shared through ApplicationCache, so the panel
 * tests call setUp() before they build a ChatPanel, and cleanup() resets the cache afterwards.
 * Tests that use the mouse, keys or focus first show the window and wait until it is exposed.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/CaptionTextArea.h"
#include "broadcaster/component/ChatContent.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/event/BackToPreviousEvent.h"
#include "broadcaster/model/ChatHistory.h"
#include "broadcaster/model/ChatModel.h"
#include "broadcaster/model/RemoteCaller.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/runtime/RecordingUrlOpener.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/SoftKeyboard.h"

#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

// The transcript, the caption input and the chat panel, driven directly: messages through the
// panel's model as "chats" change lists, sends through a recording caller.
class tst_ChatPanel : public QObject
{
    Q_OBJECT

    struct RecordingCaller : RemoteCaller
    {
        // Calls are kept in order as name and arguments. Nothing is sent and no answer comes back,
        // so a test sees just what the panel asked for.
        QList<QPair<QString, QVariantList>> calls;
        void call(const QString &name, const QVariantList &args) override { calls.append({name, args}); }
    };

    // Has no chat id, and its time is local, so the default 13:07 shows as 01:07 PM in whatever
    // zone the test runs.
    static ChatMessage message(const QString &user, const QString &text, int hour = 13, int minute = 7)
    {
        return {user, text, QVariant(), QDateTime(QDate(2026, 5, 4), QTime(hour, minute), Qt::LocalTime)};
    }
    // For messages that pass through a model: unlike message() it carries an id, by which the
    // history tells duplicates apart.
    static QVariantMap record(const QString &user, const QString &text, double id)
    {
        return ChatMessage{user, text, id, QDateTime::currentDateTimeUtc()}.toVariant();
    }
    static QVariantList change(const QString &slot)
    {
        return {QVariantMap{{"code", "change"}, {"name", slot}}};
    }

    // Each paragraph of the transcript as text.
    static QStringList paragraphs(const ChatContent &content)
    {
        QStringList out;
        // A QTextDocument has at least one block even when empty, so a new transcript gives a list
        // with one empty string, not an empty list.
        for (QTextBlock b = content.msgDisplay()->document()->firstBlock(); b.isValid(); b = b.next())
            out << b.text();
        return out;
    }
    // Collects the format of each linked fragment in document order. A fragment is a run of text
    // in one format, so a link drawn in a single format gives one entry.
    static QList<QTextCharFormat> anchors(const QTextDocument *doc)
    {
        QList<QTextCharFormat> out;
        for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    out << it.fragment().charFormat();
        return out;
    }

    // Must run before a ChatPanel is built. The resets come first so that they cannot undo what is
    // set here, and so that nothing from an earlier test remains. The local user is always "Me";
    // the configuration is handed to ApplicationCache and not deleted here.
    BroadcasterConfig *setUp(int role, const QString &device, double scale = 1)
    {
        ApplicationCache::resetForTest();
        EventDispatcher::resetForTest();
        auto *config = new BroadcasterConfig;
        config->setUserType(role);
        config->setDeviceType(device);
        config->userName = QStringLiteral("Me");
        ApplicationCache::setConfiguration(config);
        ApplicationCache::setScaleFactor(scale);
        return config;
    }

private slots:
    // QtTest calls this by its name after each test and each data row, also after a failure, so
    // the shared history and configuration do not reach the next one.
    void cleanup() { ApplicationCache::resetForTest(); }

    // The last argument of appendData() is the previous sender. Three messages give five
    // paragraphs: Ann's second message follows her first and gets no header, while "Me" after Ann
    // gets one.
    void transcriptHeadersAndBodies()
    {
        ChatContent content;
        // A new transcript holds one empty paragraph; the first header takes its place.
        QCOMPARE(paragraphs(content), QStringList{QString()});
        content.appendData(message("Ann", "hello"), "Me", QString());
        content.appendData(message("Ann", "again"), "Me", "Ann");
        content.appendData(message("Me", "mine", 0, 5), "Me", "Ann");
        QCOMPARE(paragraphs(content),
                 (QStringList{"Ann @ 01:07 PM", "hello", "again", "Me @ 00:05 AM", "mine"}));

        const QTextDocument *doc = content.msgDisplay()->document();
        const QTextBlock header = doc->firstBlock();
        QCOMPARE(header.blockFormat().topMargin(), 0.0);
        QCOMPARE(header.blockFormat().bottomMargin(), 4.0);
        const QTextCharFormat name = header.begin().fragment().charFormat();
        QCOMPARE(name.foreground().color(), QColor("#b1b1b1"));
        QCOMPARE(name.fontWeight(), int(QFont::Bold));
        // The size is stored in pixels, so it is read through the property; fontPointSize() would
        // not return it.
        QCOMPARE(name.property(QTextFormat::FontPixelSize).toInt(), 22);
        // The header line holds two fragments, the name and then the time, split where the format
        // changes. begin() gives a new iterator at the name, and one step on is the time.
        const QTextCharFormat time = (++header.begin()).fragment().charFormat();
        QCOMPARE(time.foreground().color(), QColor(0xb1, 0xb1, 0xb1));
        QCOMPARE(time.property(QTextFormat::FontPixelSize).toInt(), 18);
        QVERIFY(time.fontItalic());
        QCOMPARE(time.fontWeight(), int(QFont::Normal));
        const QTextBlock body = header.next();
        QCOMPARE(body.blockFormat().topMargin(), 0.0);
        QCOMPARE(body.blockFormat().bottomMargin(), 5.0);
        // The local user's name in the own colour.
        const QTextBlock own = doc->findBlockByNumber(3);
        // Paragraphs count from 0: Ann's header, "hello", "again", then the header of "Me" as
        // number 3.
        QCOMPARE(own.begin().fragment().charFormat().foreground().color(), QColor("#87b961"));
    }

    // Tags, an entity, loose brackets and a line break must all appear as typed, with only the
    // detected address turned into a link.
    void transcriptNeverReadsMarkup()
    {
        ChatContent content;
        const QString text =
            QStringLiteral("<b>bold</b> <a href=\"javascript:x\">x</a> &amp; < > www.ok.com\r\nnext");
        content.appendData(message("Eve", text), "Me", QString());
        const QTextDocument *doc = content.msgDisplay()->document();
        QString expected = text;
        // Each of \r and \n becomes a line separator, so \r\n gives two. A separator keeps the
        // body in one paragraph; a real paragraph break would split it and shift the block numbers
        // used here.
        expected.replace('\r', QChar::LineSeparator).replace('\n', QChar::LineSeparator);
        QCOMPARE(doc->findBlockByNumber(1).text(), expected);
        // Only the detected address is a link; the typed anchor is plain text.
        const QList<QTextCharFormat> links = anchors(doc);
        QCOMPARE(links.size(), 1);
        QCOMPARE(links.first().anchorHref(), QStringLiteral("http://www.ok.com"));
        QCOMPARE(links.first().foreground().color(), QColor(0xff, 0, 0));
        QVERIFY(!links.first().fontUnderline());
        QCOMPARE(content.linkCount(), 1);

        // A record with no readable time and odd field types still shows, without a time.
        const std::optional<ChatMessage> odd = ChatMessage::fromVariant(
            QVariantMap{{"userName", 42}, {"chatText", QVariantList{1}}, {"messageTime", "x"}});
        // Wrong field types do not make fromVariant() refuse the map; the number 42 turns into the
        // name.
        QVERIFY(odd);
        content.appendData(*odd, "Me", "Eve");
        // Paragraph 0 is Eve's header, 1 her text and 2 this header. It is the bare name, without
        // the @ and the time that a readable time would add.
        QCOMPARE(doc->findBlockByNumber(2).text(), QStringLiteral("42"));
    }

    // Hovering and clicking work from mouse positions, so the widget needs a size and a finished
    // layout first. hoveredLink() is an index: 0 for the first link, -1 for none.
    void linksOpenOnceAndHover()
    {
        // The runtime is one shared instance. It is reset before the recording opener goes in and
        // again at the end, so no other test meets that opener.
        MobileRuntime::instance()->resetForTest();
        auto *opener = new RecordingUrlOpener;
        MobileRuntime::instance()->setUrlOpener(opener);
        ChatContent content;
        content.resize(400, 300);
        content.appendData(message("Ann", "go www.example.com now"), "Me", QString());
        content.show();
        QVERIFY(QTest::qWaitForWindowExposed(&content));
        QTextBrowser *browser = content.msgDisplay();
        QTextCursor c = browser->document()->find(QStringLiteral("example"));
        // find() returns the word selected with the cursor at its end, and cursorRect() gives that
        // spot in viewport coordinates. It lies between "example" and ".com", well inside the
        // link.
        const QPoint onLink = browser->cursorRect(c).center();

        QTest::mouseMove(browser->viewport(), onLink);
        // The move may be handled a little later, so this runs the event loop until the value fits
        // or the time is up.
        QTRY_COMPARE(content.hoveredLink(), 0);
        QCOMPARE(anchors(browser->document()).first().foreground().color(), QColor(0xff, 0, 0xff));
        QVERIFY(anchors(browser->document()).first().fontUnderline());

        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, onLink);
        // Comparing the whole list checks the address and also that one click opens it once only.
        QCOMPARE(opener->opened, QList<QUrl>{QUrl("http://www.example.com")});

        QEvent leave(QEvent::Leave);
        // The event goes straight to the viewport, so the result does not hang on where the real
        // pointer is.
        QCoreApplication::sendEvent(browser->viewport(), &leave);
        QCOMPARE(content.hoveredLink(), -1);
        QCOMPARE(anchors(browser->document()).first().foreground().color(), QColor(0xff, 0, 0));

        // Only web pages leave the app.
        content.linkHandler(QUrl("javascript:alert(1)"));
        content.linkHandler(QUrl("mailto:bob@example.com"));
        content.linkHandler(QUrl("https://example.org/x"));
        // One address from the click and one from the https call; the javascript and mailto calls
        // add nothing.
        QCOMPARE(opener->opened.size(), 2);
        MobileRuntime::instance()->resetForTest();
    }

    // The caption is real text in the widget: toPlainText() returns it, while text() returns only
    // what was entered. Code that reads the input must therefore use text(), or it would take the
    // caption for a message.
    void captionShowsWhileEmptyAndUnfocused()
    {
        QWidget window;
        // Gives the focus somewhere to go, so that the area can lose it.
        auto *other = new QPushButton("other", &window);
        auto *area = new CaptionTextArea(&window);
        area->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        other->setFocus();

        area->setCaption("Type here");
        QVERIFY(area->showsCaption());
        QCOMPARE(area->toPlainText(), QStringLiteral("Type here"));
        QCOMPARE(area->text(), QString());
        QCOMPARE(area->textColor(), QStringLiteral("#c0c0c0"));

        area->setFocus();
        // Taking the focus removes the caption and switches to the typing colour.
        QTRY_VERIFY(!area->showsCaption());
        QCOMPARE(area->toPlainText(), QString());
        QCOMPARE(area->textColor(), QStringLiteral("#000000"));
        QTest::keyClicks(area, "hi");
        QCOMPARE(area->text(), QStringLiteral("hi"));
        // A caption set while there is text is ignored.
        area->setCaption("Other caption");
        QCOMPARE(area->text(), QStringLiteral("hi"));
        other->setFocus();
        QTRY_VERIFY(!area->hasFocus());
        QCOMPARE(area->text(), QStringLiteral("hi"));

        area->setText(QString());
        // Emptying the area by code does not bring the caption back at once. It returns at the
        // next loss of focus, which is why the focus goes in and out again below.
        QVERIFY(!area->showsCaption());
        area->setFocus();
        QTRY_VERIFY(area->hasFocus());
        other->setFocus();
        QTRY_VERIFY(area->showsCaption());
        // The first caption is still the one held, since "Other caption" was refused.
        QCOMPARE(area->toPlainText(), QStringLiteral("Type here"));

        // Without a caption taken, an emptied area shows nothing in the caption colour.
        CaptionTextArea bare(&window);
        // The order matters: with text already present the caption is refused, so this area holds
        // none.
        bare.setText("x");
        bare.setCaption("never taken");
        bare.show();
        bare.setFocus();
        QTRY_VERIFY(bare.hasFocus());
        bare.setText(QString());
        other->setFocus();
        // showsCaption() describes the empty and unfocused state, so it is true even with no
        // caption to draw.
        QTRY_VERIFY(bare.showsCaption());
        QCOMPARE(bare.toPlainText(), QString());
        QCOMPARE(bare.textColor(), QStringLiteral("#c0c0c0"));
    }

    // Only the audience loses the chat when it is switched off; for candidate and host,
    // setEnableChat(false) leaves the state and the history as they were.
    void enableAndDisableByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("disables");
        QTest::newRow("audience") << AppConstants::ROLE_TYPE_AUDIENCE << true;
        QTest::newRow("candidate") << AppConstants::ROLE_TYPE_CANDIDATE << false;
        QTest::newRow("host") << AppConstants::ROLE_TYPE_HOST << false;
    }
    void enableAndDisableByRole()
    {
        QFETCH(int, role);
        QFETCH(bool, disables);
        setUp(role, AppConstants::DEVICE_TYPE_TABLET);
        ChatPanel panel;
        QCOMPARE(panel.currentState(), ChatPanel::STATE_ENABLE_CHAT);
        // The state and the switch are separate: a new panel is already in the enabled state, but
        // the chat is off until setEnableChat(true).
        QVERIFY(!panel.isChatEnabled());
        panel.setEnableChat(true);
        // Puts one record in the shared history, so the next step can show whether switching off
        // clears it.
        panel.model()->applyChanges({{"1", record("Ann", "before", 1)}}, change("1"));
        QCOMPARE(ApplicationCache::chatHistory.isEmpty(), false);

        panel.setEnableChat(false);
        QCOMPARE(panel.currentState(),
                 disables ? ChatPanel::STATE_DISABLE_CHAT : ChatPanel::STATE_ENABLE_CHAT);
        QCOMPARE(panel.isChatEnabled(), !disables);
        QCOMPARE(ApplicationCache::chatHistory.isEmpty(), disables);
        QCOMPARE(panel.notice()->isVisible(), false);
        QCOMPARE(panel.submit()->isEnabled(), !disables);

        if (disables) {
            // A second false does nothing; what arrives meanwhile is not shown or stored.
            ApplicationCache::chatHistory.store(record("X", "kept", 9));
            panel.setEnableChat(false);
            // The record stored just before would be gone if a repeated false cleared the history
            // again.
            QVERIFY(!ApplicationCache::chatHistory.isEmpty());
            panel.model()->applyChanges({{"2", record("Bob", "hidden", 2)}}, change("2"));
            // Back on: the transcript keeps what it showed.
            panel.setEnableChat(true);
            QCOMPARE(panel.currentState(), ChatPanel::STATE_ENABLE_CHAT);
            // The transcript is separate from the history: "before" is still shown although its
            // record was cleared.
            QVERIFY(panel.messageContent()->msgDisplay()->toPlainText().contains("before"));
            QVERIFY(!panel.messageContent()->msgDisplay()->toPlainText().contains("hidden"));
        }
    }

    // Tries a direct call, the Enter key and the button, and reads the result from the recording
    // caller.
    void sending()
    {
        setUp(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_TABLET);
        ChatPanel panel;
        auto caller = std::make_shared<RecordingCaller>();
        panel.setRemoteCaller(caller);
        panel.resize(600, 500);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        CaptionTextArea *input = panel.msgInput();

        // Before the chat is enabled nothing can be sent (a blocked member waits for his answers).
        input->setText("early");
        QVERIFY(!panel.submit()->isEnabled());
        // Called directly because a disabled button would not pass on a click; the method has to
        // refuse by itself.
        panel.submitMsg();
        QVERIFY(caller->calls.isEmpty());

        panel.setEnableChat(true);
        input->setFocus();
        input->setText("  \n  ");
        QTest::keyClick(input, Qt::Key_Return);
        QVERIFY(caller->calls.isEmpty());
        QCOMPARE(input->text(), QStringLiteral("  \n  ")); // nothing sent, the input keeps its text

        input->setText("  hello there  ");
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(caller->calls.size(), 1);
        QCOMPARE(caller->calls.first().first, AppConstants::ADD_CHAT_MESSAGE);
        // The trimmed text is the only argument; the user's name is not sent with it.
        QCOMPARE(caller->calls.first().second, QVariantList{"hello there"});
        // Enter was consumed: no line break is left behind.
        QCOMPARE(input->text(), QString());
        // Nothing is shown until the server's change arrives.
        QCOMPARE(panel.messageContent()->msgDisplay()->toPlainText(), QString());

        input->setText("by button");
        QTest::mouseClick(panel.submit(), Qt::LeftButton);
        QCOMPARE(caller->calls.size(), 2);
        QCOMPARE(caller->calls.last().second, QVariantList{"by button"});
    }

    // The panel and the strip read the same changes into one shared history: six deliveries of
    // three records must leave three.
    void replayAndDuplicatesFromTwoReaders()
    {
        setUp(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_PHONE);
        ChatModel strip(&ApplicationCache::chatHistory); // the phone video screen's strip
        strip.setEnabled(true);
        const QVariantMap data{
            {"1", record("A", "one", 1)}, {"2", record("A", "two", 2)}, {"3", record("B", "three", 3)}};
        {
            // This panel lives in its own block, so it is gone before the next one is built, and
            // the records have to outlast it in ApplicationCache.
            ChatPanel first;
            first.setEnableChat(true);
            for (const QString slot : {"1", "2", "3"}) {
                first.model()->applyChanges(data, change(slot));
                strip.applyChanges(data, change(slot));
            }
        }
        QStringList stored;
        for (QVariant r = ApplicationCache::chatHistory.peek(); r.isValid();
             ApplicationCache::chatHistory.moveCursorForPeek(), r = ApplicationCache::chatHistory.peek())
            stored << r.toMap().value("chatText").toString();
        // The loop has moved the shared cursor past the last record; put it back before another
        // reader uses it.
        ApplicationCache::chatHistory.resetCursorForPeek();
        QCOMPARE(stored, (QStringList{"one", "two", "three"}));

        // A new panel replays A, A, B with two headers, and live messages follow the last sender.
        ChatPanel late;
        late.setEnableChat(true);
        late.initChatHistory();
        // Header A, "one", "two", header B, "three": five paragraphs.
        QCOMPARE(paragraphs(*late.messageContent()).size(), 5);
        // The replay must also leave the last sender behind; otherwise the live message from B
        // would get a second header.
        QCOMPARE(late.prevUserName(), QStringLiteral("B"));
        late.model()->applyChanges({{"4", record("B", "four", 4)}}, change("4"));
        // One more paragraph and not two, because B also sent the last replayed message.
        QCOMPARE(paragraphs(*late.messageContent()).size(), 6);
    }

    // The button returned by offset() also makes room for the soft keyboard: it grows when the
    // input takes the focus and shrinks again when the keyboard closes.
    void phoneBackButtonFollowsTheSoftKeyboard()
    {
        setUp(AppConstants::ROLE_TYPE_AUDIENCE, AppConstants::DEVICE_TYPE_PHONE, 1.5);
        DeviceProfile::setCurrent(*DeviceProfile::parse("720x1280@480"));
        ChatPanel panel;
        panel.resize(480, 800);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(panel.offset()->isVisible());
        QCOMPARE(panel.offset()->height(), 105);
        // The phone panel gives its input a caption colour of its own, in place of the #c0c0c0
        // seen on a plain CaptionTextArea.
        QCOMPARE(panel.msgInput()->textColor(), QStringLiteral("#aaaaaa"));

        // The spy has to exist before the input gets the focus, or it would miss the signal.
        QSignalSpy opened(SoftKeyboard::instance(), &SoftKeyboard::activated);
        panel.msgInput()->setFocus();
        QTRY_COMPARE(opened.size(), 1);
        // Three times the closed height of 105. The minimum height is compared because it changes
        // at once, while height() waits for the layout.
        QCOMPARE(panel.offset()->minimumHeight(), 315);
        panel.setFocusToDummy();
        QTRY_VERIFY(!SoftKeyboard::instance()->isOpen());
        QCOMPARE(panel.offset()->minimumHeight(), 105);

        int backs = 0;
        // A bubbling event adds 1 and any other adds 100, so the single comparison with 1 checks
        // both that one event came and that it bubbles.
        EventDispatcher::addEventListener(&panel, BackToPreviousEvent::BACK_TO_PREVIOUS_EVENT,
                                          [&](UiEvent &e) { backs += e.bubbles() ? 1 : 100; });
        QTest::mouseClick(panel.offset(), Qt::LeftButton);
        QCOMPARE(backs, 1);
        // setUp() does not set the device profile, so this test puts a default one back itself.
        DeviceProfile::setCurrent(DeviceProfile());
    }

    void tabletHasNoBackButton()
    {
        setUp(AppConstants::ROLE_TYPE_HOST, AppConstants::DEVICE_TYPE_TABLET);
        ChatPanel panel;
        // A child of a hidden window is never visible, so the panel must be shown for the next
        // check to mean anything.
        panel.show();
        QVERIFY(!panel.offset()->isVisible());
    }
};

// Runs the slots under a QApplication, without which no widget can be created.
QTEST_MAIN(tst_ChatPanel)
#include "tst_chat_panel.moc"
