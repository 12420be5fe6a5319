#include "support/SideScreenSteps.h"

#include "support/AppProcess.h"
#include "support/TestControlClient.h"

#include <QJsonArray>
#include <QtTest>

SideScreenSteps::SideScreenSteps(AppProcess &app, int timeoutMs) : m_app(app), m_timeout(timeoutMs) {}

TestControlClient &SideScreenSteps::control()
{
    return m_app.control();
}

bool SideScreenSteps::fail(const QString &what)
{
    const QString cause = m_app.isRunning() ? control().lastError() : QStringLiteral("not running");
    m_error = cause.isEmpty() ? what : QStringLiteral("%1 (%2)").arg(what, cause);
    return false;
}

bool SideScreenSteps::waitFor(const std::function<bool()> &condition, const QString &what)
{
    if (QTest::qWaitFor(condition, m_timeout))
        return true;
    return fail(what + QStringLiteral(" did not happen in time"));
}

bool SideScreenSteps::isActive(const QString &screen)
{
    return control().property(screen, QStringLiteral("active")).toBool() &&
           control().property(screen, QStringLiteral("visible")).toBool();
}

// Across the middle of the screen, over three fifths of its width: more than a swipe needs.
bool SideScreenSteps::swipeAcross(const QString &screen, bool toTheLeft)
{
    const QRectF r = control().rect(screen);
    if (r.isEmpty())
        return fail(QStringLiteral("%1 is not shown").arg(screen));
    const double y = r.center().y();
    const double right = r.left() + r.width() * 0.8;
    const double left = r.left() + r.width() * 0.2;
    const QJsonArray from{toTheLeft ? right : left, y};
    const QJsonArray to{toTheLeft ? left : right, y};
    if (!control().swipe(from, to))
        return fail(QStringLiteral("the swipe across %1").arg(screen));
    return true;
}

bool SideScreenSteps::openChatScreen()
{
    return swipeAcross(QStringLiteral("phoneVideoView"), true) &&
           waitFor([this] { return isActive(QStringLiteral("chatView")); },
                   QStringLiteral("the chat screen"));
}

bool SideScreenSteps::closeChatScreen()
{
    return swipeAcross(QStringLiteral("chatView"), false) && waitForVideoScreen();
}

bool SideScreenSteps::openAttendeeScreen()
{
    return swipeAcross(QStringLiteral("phoneVideoView"), false) &&
           waitFor([this] { return isActive(QStringLiteral("attendeeView")); },
                   QStringLiteral("the attendee screen"));
}

bool SideScreenSteps::closeAttendeeScreen()
{
    return swipeAcross(QStringLiteral("attendeeView"), true) && waitForVideoScreen();
}

bool SideScreenSteps::waitForVideoScreen()
{
    // A popped side screen is discarded, so its name no longer answers.
    return waitFor(
        [this] {
            return isActive(QStringLiteral("phoneVideoView")) &&
                   control().property(QStringLiteral("chatView"), QStringLiteral("visible")).isUndefined() &&
                   control()
                       .property(QStringLiteral("attendeeView"), QStringLiteral("visible"))
                       .isUndefined();
        },
        QStringLiteral("the video screen back on top"));
}

QString SideScreenSteps::chatScope()
{
    return control().property(QStringLiteral("chatView"), QStringLiteral("visible")).toBool()
               ? QStringLiteral("chatView/chatPanel")
               : QStringLiteral("chatTab/chatPanel");
}

QString SideScreenSteps::listScope()
{
    return control().property(QStringLiteral("attendeeView"), QStringLiteral("visible")).toBool()
               ? QStringLiteral("attendeeView/attendeeList")
               : QStringLiteral("attendeeListTab/attendeeList");
}

bool SideScreenSteps::sendChatLine(const QString &text)
{
    const QString scope = chatScope();
    if (!control().tap(scope + QStringLiteral("/msgInput")) || !control().type(text) ||
        !control().tap(scope + QStringLiteral("/submit")))
        return fail(QStringLiteral("typing \"%1\" into the chat").arg(text));
    return waitFor([&] { return transcript().contains(text); },
                   QStringLiteral("\"%1\" in the sender's transcript").arg(text));
}

QString SideScreenSteps::transcript()
{
    return control()
        .property(chatScope() + QStringLiteral("/msgDisplay"), QStringLiteral("plainText"))
        .toString();
}

QString SideScreenSteps::chatState()
{
    return control().property(chatScope(), QStringLiteral("currentState")).toString();
}

bool SideScreenSteps::waitForChatState(const QString &state)
{
    return waitFor([&] { return chatState() == state; }, QStringLiteral("the chat in state %1").arg(state));
}

QString SideScreenSteps::stripText()
{
    return control()
        .property(QStringLiteral("phoneVideoView"), QStringLiteral("scrollingChatText"))
        .toString();
}

bool SideScreenSteps::isStripShown()
{
    return control()
        .property(QStringLiteral("phoneVideoView/scrollingChatContainer"), QStringLiteral("visible"))
        .toBool();
}

QString SideScreenSteps::attendeeListState()
{
    return control().property(listScope(), QStringLiteral("currentState")).toString();
}

QStringList SideScreenSteps::attendeeNames()
{
    return control().rows(listScope() + QStringLiteral("/grid"));
}

QString SideScreenSteps::tabName(Tab tab)
{
    return QStringLiteral("tab/tab%1").arg(int(tab));
}

QString SideScreenSteps::headerName(Tab tab)
{
    return tab == ChatTab ? QStringLiteral("chatTab/chatHeader")
                          : QStringLiteral("attendeeListTab/attendeeHeader");
}

QString SideScreenSteps::tabTitle(Tab tab)
{
    return control().property(tabName(tab), QStringLiteral("label")).toString();
}

bool SideScreenSteps::selectTab(Tab tab)
{
    if (!control().tap(tabName(tab)))
        return fail(QStringLiteral("the tap on %1").arg(tabName(tab)));
    return waitFor([&] { return control().property(tabName(tab), QStringLiteral("selected")).toBool(); },
                   QStringLiteral("%1 selected").arg(tabName(tab)));
}

QString SideScreenSteps::headerTitle(Tab tab)
{
    return control().property(headerName(tab), QStringLiteral("title")).toString();
}

bool SideScreenSteps::isHeaderSwitchOn(Tab tab)
{
    return control()
        .property(headerName(tab) + QStringLiteral("/toggleControl"), QStringLiteral("selected"))
        .toBool();
}

bool SideScreenSteps::flipHeaderSwitch(Tab tab)
{
    const QString toggle = headerName(tab) + QStringLiteral("/toggleControl");
    if (!selectTab(tab))
        return false;
    const bool was = isHeaderSwitchOn(tab);
    if (!control().tap(toggle))
        return fail(QStringLiteral("the tap on %1").arg(toggle));
    return waitFor(
        [&] {
            return control().property(toggle, QStringLiteral("enabled")).toBool() &&
                   isHeaderSwitchOn(tab) != was;
        },
        QStringLiteral("%1 flipped and enabled again").arg(toggle));
}

bool SideScreenSteps::flipMemberChat(const QString &userName)
{
    if (!selectTab(AttendeeTab))
        return false;
    const QString grid = QStringLiteral("attendeeListTab/attendeeList/grid");
    int row = -1;
    if (!waitFor([&] { return (row = int(attendeeNames().indexOf(userName))) >= 0; },
                 QStringLiteral("%1 in the attendee tab").arg(userName)))
        return false;
    const QRectF cell = control().rect(grid, row, 2); // the chat column
    if (cell.isEmpty())
        return fail(QStringLiteral("the chat cell of %1").arg(userName));
    const QJsonArray centre{cell.center().x(), cell.center().y()};
    if (!control().tap(centre))
        return fail(QStringLiteral("the tap on the chat cell of %1").arg(userName));
    return true;
}
