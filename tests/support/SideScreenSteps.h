#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class AppProcess;
class TestControlClient;

// What a user does on the chat and attendee screens of a phone and on the side tabs of a tablet,
// for tests that drive app processes (AppProcess, started or not yet). Each step acts as the user
// would through the test-control socket, then waits at most timeoutMs for what it should bring about; false,
// with error(), when that did not come.
//     SideScreenSteps ann(annApp);
//     QVERIFY2(ann.openChatScreen(), qPrintable(ann.error()));
//     QVERIFY2(ann.sendChatLine("Hello"), qPrintable(ann.error()));
//     QVERIFY2(ann.closeChatScreen(), qPrintable(ann.error()));
class SideScreenSteps
{
public:
    enum Tab
    {
        ChatTab = 0,
        AttendeeTab = 1
    };

    explicit SideScreenSteps(AppProcess &app, int timeoutMs = 60000);

    QString error() const { return m_error; }
    // The state ChatPanel and AttendeeList name.
    static QString chatEnabled() { return QStringLiteral("enableChat"); }
    static QString chatDisabled() { return QStringLiteral("disableChat"); }
    static QString listEnabled() { return QStringLiteral("enableList"); }
    static QString listDisabled() { return QStringLiteral("disableList"); }

    // Phone: a swipe to the left across the video screen opens the chat screen, one to the right
    // the attendee screen; the opposite swipe across the side screen closes it. Each waits until
    // the screen it leads to is the active one.
    bool openChatScreen();
    bool closeChatScreen();
    bool openAttendeeScreen();
    bool closeAttendeeScreen();
    // Whether that screen ("chatView", "attendeeView", "phoneVideoView", ...) is the active view.
    bool isActive(const QString &screen);
    // Waits until the phone's video screen is the active one again and no side screen is left.
    bool waitForVideoScreen();

    // The chat the user sees: the phone's chat screen while it is open, else the tablet's chat tab.
    // Types the line into the chat's input and taps send; waits until the transcript shows it.
    bool sendChatLine(const QString &text);
    QString transcript();
    QString chatState();
    bool waitForChatState(const QString &state);
    // The phone video screen's scrolling chat line, and whether it shows.
    QString stripText();
    bool isStripShown();

    // The attendee list the user sees: the phone's attendee screen while open, else the tablet's tab.
    QString attendeeListState();
    QStringList attendeeNames();

    // Tablet: a tab's label ("Chat", "Attendee List (3)"), a tap on it, and the header above it.
    QString tabTitle(Tab tab);
    bool selectTab(Tab tab);
    QString headerTitle(Tab tab);
    bool isHeaderSwitchOn(Tab tab);
    // Taps the header's switch and waits until it may be tapped again (the change went through)
    // and shows the other position.
    bool flipHeaderSwitch(Tab tab);
    // A host's tablet: taps the chat cell of that member's row in the attendee tab, the tab
    // selected first.
    bool flipMemberChat(const QString &userName);

private:
    bool fail(const QString &what);
    bool waitFor(const std::function<bool()> &condition, const QString &what);
    bool swipeAcross(const QString &screen, bool toTheLeft);
    QString chatScope();
    QString listScope();
    static QString tabName(Tab tab);
    static QString headerName(Tab tab);

    TestControlClient &control();

    AppProcess &m_app;
    int m_timeout;
    QString m_error;
};
