/*
 * Plays a whole meeting with five app processes, a host, two candidates and two viewers, against
 * the reference servers. An extra connection, the watcher, joins the same broadcast and follows
 * its shared objects, so a step can check what the server distributes as well as what each window
 * shows and plays. setUp() comes first, then joinByLinks(), waitInStandBy() and startBroadcast();
 * the chat, document, mute and suspend steps run in between, and stopBroadcast(), terminate() and
 * sharedObjectsReleasedEmpty() close the meeting. Steps that switch something off switch it on
 * again before they succeed, so the next one finds the usual state. A failed step returns false
 * and leaves in m_error a report on every app and the server's log.
 */
#include "support/MeetingDriver.h"

#include "support/SideScreenSteps.h"

#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/SharedObject.h"

#include "support/DocumentSteps.h"
#include "support/ReferenceServers.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

namespace {
// The two limits leave a gap on purpose: a level of 0.03 counts neither as heard nor as silent, so
// a fading sound satisfies neither check.
constexpr double kSounding = 0.05; // the synthetic microphone plays at a quarter of full scale
constexpr double kSilent = 0.01;

// One participant: the instance name finds his process, and the display name finds him in the
// shared objects and in the other apps' windows.
struct Member
{
    const char *instance;
    const char *device;
    const char *name;
};
// The instance names are the processes' own (data folder, sockets); the names are what they type.
const Member kHost{"host", "tablet", "demo.host"};
const Member kPhoneCandidate{"carl", "phone", "Carl Candidate"};
const Member kTabletCandidate{"tina", "tablet", "Tina Candidate"};
const Member kPhoneViewer{"paul", "phone", "Paul Phone"};
const Member kPhone480Viewer{"ann", "phone480", "Ann Audience"};
} // namespace

MeetingDriver::MeetingDriver(ReferenceServers &servers, const QString &folder, int stepMs)
    : m_servers(servers), m_folder(folder), m_stepMs(stepMs)
{
}

// m_apps holds plain pointers into the unique_ptrs, so it is emptied before they go. Resetting an
// app kills it if it still runs. The watcher goes last, and its shared objects are released while
// its URI can still be read; it is null when setUp() stopped early.
MeetingDriver::~MeetingDriver()
{
    m_apps.clear();
    m_host.reset();
    m_phoneCandidate.reset();
    m_tabletCandidate.reset();
    m_phoneViewer.reset();
    m_phone480Viewer.reset();
    if (m_watch) {
        m_watch->close();
        SharedObject::releaseRemote(m_watch->uri());
    }
}

// Maps a process back to the name typed at its login, so "carl" gives "Carl Candidate". An unknown
// instance gives an empty string.
QString MeetingDriver::displayName(const AppProcess &app)
{
    for (const Member &m : {kHost, kPhoneCandidate, kTabletCandidate, kPhoneViewer, kPhone480Viewer})
        if (app.name() == QLatin1String(m.instance))
            return QString::fromLatin1(m.name);
    return QString();
}

// The report is taken at the moment of failure, while the windows still show what went wrong. It
// replaces any earlier error, so a caller whose waitFor() failed just returns false and does not
// call fail() again.
bool MeetingDriver::fail(const QString &what)
{
    m_error = report(what);
    return false;
}

bool MeetingDriver::waitFor(const std::function<bool()> &condition, const QString &what)
{
    if (QTest::qWaitFor(condition, m_stepMs))
        return true;
    return fail(what);
}

// Prepares files, processes and the watcher but starts no app. Errors go straight into m_error,
// because there is no running app to report on yet.
bool MeetingDriver::setUp()
{
    // Has to precede the first start of an app, since it fixes where the sockets and app data
    // live.
    if (!AppProcess::setFolder(m_folder)) {
        m_error = QStringLiteral("cannot make the apps' folder in %1").arg(m_folder);
        return false;
    }
    // The demo video lasts six seconds: too short to pause and play again before it ends.
    QString error;
    // Ten rounds of six seconds give a minute of video. The file in the library is replaced, so a
    // second call on the same folder would lengthen the longer file again.
    if (!DocumentSteps::lengthenDemoVideo(QDir(m_servers.folder()).filePath(QStringLiteral("library")), 10,
                                          &error)) {
        m_error = error;
        return false;
    }
    // The host's microphone is silent, so what the audience hears is the candidate on air alone.
    const QString hostSettings = QDir(m_folder).filePath(QStringLiteral("host.ini"));
    // QFile::copy refuses to overwrite, so a copy left by an earlier run would make it fail.
    QFile::remove(hostSettings);
    QFile extra(hostSettings);
    if (!QFile::copy(m_servers.settingsFile(), hostSettings) || !extra.open(QIODevice::Append)) {
        m_error = QStringLiteral("cannot write %1").arg(hostSettings);
        return false;
    }
    // The leading line break keeps the section header on a line of its own even if the copied file
    // does not end with one.
    extra.write("\n[media]\nmicrophone=silence\n");
    extra.close();

    auto make = [&](const Member &m, const QString &settings) {
        return std::make_unique<AppProcess>(QLatin1String(m.instance), QLatin1String(m.device), settings);
    };
    m_host = make(kHost, hostSettings);
    m_phoneCandidate = make(kPhoneCandidate, m_servers.settingsFile());
    m_tabletCandidate = make(kTabletCandidate, m_servers.settingsFile());
    m_phoneViewer = make(kPhoneViewer, m_servers.settingsFile());
    m_phone480Viewer = make(kPhone480Viewer, m_servers.settingsFile());
    // The host must stay first: m_apps.mid(1) is used below as "everyone who watches the host".
    m_apps = {m_host.get(), m_phoneCandidate.get(), m_tabletCandidate.get(), m_phoneViewer.get(),
              m_phone480Viewer.get()};

    // The watcher joins with the audience link's session, as an app would, and plays nothing.
    QNetworkAccessManager net;
    QNetworkReply *reply =
        net.get(QNetworkRequest(QUrl(m_servers.webBase() + "API/broadcast/" + m_servers.audienceToken())));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, m_stepMs)) {
        delete reply;
        m_error = QStringLiteral("no answer of the broadcast API");
        return false;
    }
    const QJsonObject broadcast = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    const QJsonObject endPoints = broadcast.value("endPoints").toObject();
    // Kept beyond setUp(), because the server's release line is later searched for by this scope.
    m_scope = broadcast.value("broadcastScopeId").toString();
    m_watch = std::make_unique<NetConnection>();
    m_watch->connectTo(endPoints.value("streamingUrl").toString() + m_scope,
                       {QStringLiteral("Watcher"), QStringLiteral("mobile_user_stream_id"), 3.0, QString(),
                        endPoints.value("broadcastSessionUrl").toString(), 500.0, true});
    if (!QTest::qWaitFor([this] { return m_watch->isConnected(); }, m_stepMs)) {
        m_error = QStringLiteral("the watcher did not connect to the streaming server");
        return false;
    }
    // These are looked up by name and the connection's URI, so they come after the connect wait.
    // From then on data() is read locally, and its contents follow the server while the event loop
    // turns.
    m_users = SharedObject::getRemote(QStringLiteral("user_map"), m_watch->uri());
    m_live = SharedObject::getRemote(QStringLiteral("live_stream_list"), m_watch->uri());
    m_onAir = SharedObject::getRemote(QStringLiteral("broadcast_stream_list"), m_watch->uri());
    m_chats = SharedObject::getRemote(QStringLiteral("chats"), m_watch->uri());
    m_document = SharedObject::getRemote(QStringLiteral("shared_document"), m_watch->uri());
    for (SharedObject *so : {m_users, m_live, m_onAir, m_chats, m_document})
        so->connectTo(m_watch.get());
    return true;
}

// The text has a line for the step, one entry per app and the last 3000 characters of the server's
// log, where the newest events are.
QString MeetingDriver::report(const QString &what)
{
    QString text = QStringLiteral("%1 failed or did not happen in time.").arg(what);
    for (AppProcess *app : std::as_const(m_apps))
        text += QStringLiteral("\n  ") + app->failureLine();
    text += QStringLiteral("\n  server: ") + m_servers.streamingLog().right(3000);
    return text;
}

// An app that has exited shows nothing, so this is false for it without asking its socket.
bool MeetingDriver::isShown(AppProcess &app, const QString &target)
{
    return app.isRunning() && app->property(target, QStringLiteral("visible")).toBool();
}

// Shared objects are keyed by slot or stream, not by person, so the entries are searched for the
// name. The key of the first match is returned, or an empty string when he is not listed.
QString MeetingDriver::slotOf(const SharedObject *so, const QString &userName)
{
    for (auto it = so->data().constBegin(); it != so->data().constEnd(); ++it)
        if (it.value().toMap().value(QStringLiteral("userName")).toString() == userName)
            return it.key();
    return QString();
}

// Finds the host by exclusion: the live stream that carries neither candidate's name. This holds
// as long as only the host and the two candidates publish, which waitInStandBy() has checked.
QString MeetingDriver::hostStream() const
{
    for (auto it = m_live->data().constBegin(); it != m_live->data().constEnd(); ++it) {
        const QString name = it.value().toMap().value(QStringLiteral("userName")).toString();
        if (name != QLatin1String(kPhoneCandidate.name) && name != QLatin1String(kTabletCandidate.name))
            return it.key();
    }
    return QString();
}

// Looks through the six tiles video0 to video5 for the one labelled with this name. The result,
// such as "video2", is itself a target for the control client; it is empty when no tile has the
// name.
QString MeetingDriver::tileOf(AppProcess &viewer, const QString &name)
{
    for (int i = 0; i < 6; ++i) {
        const QString tile = QStringLiteral("video%1").arg(i);
        if (viewer->property(tile + QStringLiteral("/userId"), QStringLiteral("text")).toString() == name)
            return tile;
    }
    return QString();
}

// One reading per viewer, all above kSounding. It is meant to be polled through waitFor(), as a
// single low reading makes it false.
bool MeetingDriver::audienceHears()
{
    for (AppProcess *viewer : audience())
        if ((*viewer)->audioLevel() <= kSounding)
            return false;
    return true;
}

bool MeetingDriver::audienceSilent()
{
    // Below kSilent for a run of asks: a short gap in delivery is not taken for a mute.
    for (int i = 0; i < 8; ++i) {
        // Eight rounds with 60 ms between them ask for about half a second of silence at every
        // viewer. One louder reading ends the check at once, and the surrounding waitFor() then
        // starts a new run of eight.
        for (AppProcess *viewer : audience())
            if ((*viewer)->audioLevel() >= kSilent)
                return false;
        QTest::qWait(60);
    }
    return true;
}

// Signs the host in first and waits for him, so the links are used in a broadcast he is already
// in. The others then join one by one, which lets a failure name the app that caused it.
bool MeetingDriver::joinByLinks()
{
    if (!m_host->start() || !m_host->signInAsHost(kHost.name, m_servers.hostPassword(), 0, m_stepMs))
        return fail(QStringLiteral("the host's sign-in"));
    // The watcher has an entry of its own since setUp(), so the host makes it two.
    if (!waitFor([this] { return m_users->data().size() >= 2; }, QStringLiteral("the host in the broadcast")))
        return false;
    const QList<QPair<AppProcess *, QString>> joins{{m_phoneCandidate.get(), m_servers.candidateLink()},
                                                    {m_tabletCandidate.get(), m_servers.candidateLink()},
                                                    {m_phoneViewer.get(), m_servers.audienceLink()},
                                                    {m_phone480Viewer.get(), m_servers.audienceLink()}};
    for (const auto &join : joins)
        if (!join.first->start(join.second) || !join.first->joinWithName(displayName(*join.first), m_stepMs))
            return fail(join.first->name() + QStringLiteral(" joining by the link"));
    // Five apps and the watcher make six entries. The exact count also catches a participant
    // listed twice.
    if (!waitFor([this] { return m_users->data().size() == m_apps.size() + 1; },
                 QStringLiteral("all five apps and the watcher in user_map")))
        return false;
    // The count alone does not say who joined, so each candidate and viewer is then looked up by
    // name.
    for (AppProcess *app : m_apps.mid(1))
        if (slotOf(m_users, displayName(*app)).isEmpty())
            return fail(displayName(*app) + QStringLiteral(" in user_map"));
    return true;
}

bool MeetingDriver::waitInStandBy()
{
    // Host and candidates publish; each candidate's stream is listed live under his name.
    if (!waitFor(
            [this] {
                // Three streams are the host's and the two candidates'. With both candidates found
                // by name, the one left over is the host's, which is what hostStream() relies on.
                return m_live->data().size() == 3 && !slotOf(m_live, kPhoneCandidate.name).isEmpty() &&
                       !slotOf(m_live, kTabletCandidate.name).isEmpty();
            },
            QStringLiteral("the host's and both candidates' live streams")))
        return false;
    if (!waitFor(
            [this] {
                for (AppProcess *viewer : audience())
                    if (!isShown(*viewer, QStringLiteral("standbyPanel")))
                        return false;
                return true;
            },
            QStringLiteral("the audience in stand-by")))
        return false;
    // Asked once without waiting: the object must already be empty while the audience is in
    // stand-by.
    if (!m_onAir->data().isEmpty())
        return fail(QStringLiteral("nothing on air before the start"));
    return true;
}

// Follows the change outwards: the host's toggle, then the server's on-air list, then the
// audience's screens. The chain stops at the first wait that fails, so its report shows how far
// the change got.
bool MeetingDriver::startBroadcast()
{
    if (!m_host->control().tap("broadcastButton"))
        return fail(QStringLiteral("the host's tap on his broadcast toggle"));
    return waitFor([this] { return m_host->control().property("broadcastButton", "selected").toBool(); },
                   QStringLiteral("the toggle on")) &&
           waitFor([this] { return m_onAir->data().contains(hostStream()); },
                   QStringLiteral("the host's stream on air")) &&
           waitFor(
               [this] {
                   for (AppProcess *viewer : audience())
                       if (isShown(*viewer, QStringLiteral("standbyPanel")))
                           return false;
                   return true;
               },
               QStringLiteral("the audience out of stand-by"));
}

// Needs a running broadcast with the host on air. Dropping a second candidate replaces the first:
// after Carl, putting Tina on air keeps the count at 2, and only the lookup of her stream shows
// that the change has happened.
bool MeetingDriver::putOnAir(AppProcess &candidate)
{
    const QString name = displayName(candidate);
    QString tile;
    // The tile's name is stored by the condition itself, so the drop below uses the one that was
    // just found.
    if (!waitFor([&] { return !(tile = tileOf(*m_host, name)).isEmpty(); },
                 name + QStringLiteral("'s tile in the host's strip")))
        return false;
    if (!m_host->control().drop(tile, "hostDisplay"))
        return fail(QStringLiteral("the host's drop of %1's tile on his main panel").arg(name));
    const QString stream = slotOf(m_live, name);
    // The host and this candidate on air, no other.
    return waitFor([&] { return m_onAir->data().size() == 2 && m_onAir->data().contains(stream); },
                   name + QStringLiteral(" on air alone beside the host")) &&
           waitFor(
               [&] {
                   // Server list, host's window and sound are checked in turn. The host's own
                   // microphone is silent, so sound at the audience has to come from the
                   // candidate.
                   return m_host->control().property("candidateDisplay/userId", "text").toString() == name;
               },
               name + QStringLiteral(" in the host's candidate window")) &&
           waitFor([this] { return audienceHears(); }, name + QStringLiteral(" heard by the audience"));
}

// The object holds the shared document as its first entry. An empty map when nothing is shared
// lets callers read fields without a check; a missing "paused" then reads as false.
QVariantMap MeetingDriver::documentRecord() const
{
    return m_document->data().isEmpty() ? QVariantMap() : m_document->data().constBegin().value().toMap();
}

// Reads Linux's /proc. If the process has gone, neither source can be read and the fields keep
// their defaults.
MeetingDriver::Usage MeetingDriver::usageOf(qint64 pid)
{
    Usage usage;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                usage.residentKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    // Many descriptors are links to sockets and pipes, which have no file behind them; QDir lists
    // such entries only with the System filter.
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    if (fds.exists())
        usage.openFiles = int(fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
    return usage;
}

// Asks row by row for the first cell's text. An empty rectangle means there is no such row, which
// ends the search early; at most 20 rows are looked at, and -1 means not found.
int MeetingDriver::rowOf(AppProcess &app, const QString &view, const QString &text)
{
    for (int row = 0; row < 20; ++row) {
        QString shown;
        if (app->rect(view, row, 0, &shown).isEmpty())
            return -1;
        if (shown == text)
            return row;
    }
    return -1;
}

bool MeetingDriver::sendChat(AppProcess &app, const QString &text)
{
    if (!app->type(text, QStringLiteral("msgInput")))
        return fail(QStringLiteral("%1 writing \"%2\"").arg(app.name(), text));
    // Reading the input back separates text that was typed wrongly from a message that was not
    // delivered.
    const QString typed = app->property(QStringLiteral("msgInput"), QStringLiteral("plainText")).toString();
    if (typed != text)
        return fail(
            QStringLiteral("%1's chat input holding \"%2\" (it holds \"%3\")").arg(app.name(), text, typed));
    // Enter sends, as the send button does (whose tap would first close the soft keyboard).
    if (!app->key(QStringLiteral("Return")))
        return fail(QStringLiteral("%1's send").arg(app.name()));
    // Done when the server's chat list holds the message, not when the input empties. Entries are
    // compared by text alone, so a text that was sent before matches at once.
    return waitFor(
        [&] {
            for (const QVariant &v : m_chats->data())
                if (v.toMap().value(QStringLiteral("chatText")).toString() == text)
                    return true;
            return false;
        },
        QStringLiteral("%1's message \"%2\" in chats").arg(app.name(), text));
}

// The reason for a failure lives in the local steps object, so it is copied into the report before
// that object goes.
bool MeetingDriver::openSideScreen(AppProcess &phone, bool chat)
{
    SideScreenSteps steps(phone, m_stepMs);
    return (chat ? steps.openChatScreen() : steps.openAttendeeScreen()) ||
           fail(phone.name() + ": " + steps.error());
}

bool MeetingDriver::closeSideScreen(AppProcess &phone, bool chat)
{
    SideScreenSteps steps(phone, m_stepMs);
    // The chat screen leaves on Back; the attendee screen on the swipe opposite to the one that
    // brought it.
    if (chat && !phone->key(QStringLiteral("Back")))
        return fail(phone.name() + QStringLiteral(" leaving his chat screen"));
    // After Back there is only the video screen to wait for, whereas closeAttendeeScreen() also
    // does the swipe.
    return (chat ? steps.waitForVideoScreen() : steps.closeAttendeeScreen()) ||
           fail(phone.name() + ": " + steps.error());
}

// The mute control belongs to the host's candidate window, so this candidate must be the one on
// air there. Each tap is checked twice: by the flag in the live list and by what the audience
// hears.
bool MeetingDriver::muteAndUnmute(AppProcess &candidate)
{
    const QString stream = slotOf(m_live, displayName(candidate));
    // Looks the record up again at each call, because the entry changes under the same stream key
    // when the host taps.
    auto muted = [&] { return m_live->data().value(stream).toMap().value("audioMuted").toBool(); };
    if (!m_host->control().tap("candidateDisplay/micControl"))
        return fail(QStringLiteral("the host's tap on the candidate's mute control"));
    if (!waitFor(muted, displayName(candidate) + QStringLiteral(" listed as muted")) ||
        !waitFor([this] { return audienceSilent(); }, QStringLiteral("silence at the audience")))
        return false;
    if (!m_host->control().tap("candidateDisplay/micControl"))
        return fail(QStringLiteral("the host's second tap on the candidate's mute control"));
    return waitFor([&] { return !muted(); }, displayName(candidate) + QStringLiteral(" listed as heard")) &&
           waitFor([this] { return audienceHears(); }, QStringLiteral("the candidate heard again"));
}

namespace {
const QString kLinkMessage = QStringLiteral("Today's deck: www.example.com/deck");
const QString kLinkHref = QStringLiteral("href=\"http://www.example.com/deck\"");
} // namespace

// Sends one message from the host and follows it to each kind of chat display, then sends an
// answer back from a phone. The host's chat tab must be in front, since his input is used.
bool MeetingDriver::chatWithALink()
{
    if (!sendChat(*m_host, kLinkMessage))
        return false;
    // The tablets show the address as a link; each phone viewer's strip shows the message's start.
    for (AppProcess *tablet : {m_host.get(), m_tabletCandidate.get()})
        if (!waitFor([&] { return (*tablet)->property("msgDisplay", "html").toString().contains(kLinkHref); },
                     tablet->name() + QStringLiteral("'s transcript with the link")))
            return false;
    for (AppProcess *viewer : audience())
        if (!waitFor(
                [&] {
                    return isShown(*viewer, QStringLiteral("scrollingChatContainer")) &&
                           (*viewer)->property("scrollingChats", "text").toString().contains("Today's deck");
                },
                viewer->name() + QStringLiteral("'s chat strip")))
            return false;

    // The phone viewer answers from his chat screen, which replays what came before.
    const QString answer = QStringLiteral("Thanks, got it");
    // The chat screen is opened after the message was sent, so the link can appear there only if
    // earlier messages are replayed. The chain closes the screen again, which puts the phone back
    // on its video screen for later steps.
    if (!openSideScreen(*m_phoneViewer, true) ||
        !waitFor(
            [this] {
                return (*m_phoneViewer)
                    ->property("chatView/msgDisplay", "html")
                    .toString()
                    .contains(kLinkHref);
            },
            QStringLiteral("the link on the phone viewer's chat screen")) ||
        !sendChat(*m_phoneViewer, answer) || !closeSideScreen(*m_phoneViewer, true))
        return false;
    return waitFor([&] { return (*m_host)->property("msgDisplay", "plainText").toString().contains(answer); },
                   QStringLiteral("the phone viewer's answer at the host"));
}

// Needs a member whose chat strip is showing at the start. The strip is the visible effect of the
// block, and chatBlocked in user_map is the server's side of it; both are checked for blocking and
// for unblocking.
bool MeetingDriver::blockAndUnblock(AppProcess &member)
{
    const QString name = displayName(member);
    const QString slot = slotOf(m_users, name);
    auto blocked = [&] { return m_users->data().value(slot).toMap().value("chatBlocked").toBool(); };
    // The same tap blocks and unblocks. The row is looked up anew for each tap, so a list that was
    // reordered in between does not lead to another member.
    auto flip = [&] {
        int row = -1;
        if (!waitFor([&] { return (row = rowOf(*m_host, "attendeeListTable/grid", name)) >= 0; },
                     name + QStringLiteral(" in the host's attendee list")))
            return false;
        if (!m_host->control().tapRow("attendeeListTable/grid", row, 2))
            return fail(QStringLiteral("the host's tap on %1's chat cell").arg(name));
        return true;
    };
    // The attendee list is on the second tab, which has to be in front before flip() can find a
    // row.
    if (!m_host->control().tap("tab/tab1") || !flip() ||
        !waitFor(blocked, name + QStringLiteral(" blocked in user_map")) ||
        !waitFor([&] { return !isShown(member, QStringLiteral("scrollingChatContainer")); },
                 name + QStringLiteral("'s chat strip off")))
        return false;
    // The others still read the host; the blocked member's chat screen says his chat is off.
    const QString text = QStringLiteral("Questions at the end, please");
    // The host's chat input is on the first tab, so he changes back before he writes.
    if (!m_host->control().tap("tab/tab0") || !sendChat(*m_host, text))
        return false;
    for (AppProcess *viewer : audience()) {
        // The blocked member is left out, as his strip is meant to be hidden.
        if (viewer == &member)
            continue;
        if (!waitFor(
                [&] {
                    return (*viewer)->property("scrollingChats", "text").toString().contains("Questions");
                },
                viewer->name() + QStringLiteral(" reading the host")))
            return false;
    }
    if (!member.isTablet()) {
        // Only phones have a separate chat screen to visit. Coming back from it must not bring the
        // strip back, so its absence is checked once more afterwards.
        if (!openSideScreen(member, true) ||
            !waitFor([&] { return isShown(member, QStringLiteral("chatView/disabledNotice")); },
                     name + QStringLiteral("'s chat screen off")) ||
            !closeSideScreen(member, true))
            return false;
        if (isShown(member, QStringLiteral("scrollingChatContainer")))
            return fail(name + QStringLiteral("'s chat strip still off"));
    }
    if (!m_host->control().tap("tab/tab1") || !flip() ||
        !waitFor([&] { return !blocked(); }, name + QStringLiteral(" unblocked in user_map")) ||
        !waitFor([&] { return isShown(member, QStringLiteral("scrollingChatContainer")); },
                 name + QStringLiteral("'s chat strip back")))
        return false;
    // Success leaves the host on his chat tab, where the next chat step expects him.
    return m_host->control().tap("tab/tab0") || fail(QStringLiteral("the host's chat tab"));
}

// Each tap flips the switch, so it must be on at the start: the first round turns it off, the
// second on again. The callback checks the audience's side and must record its own failure, since
// a false from it is passed on as it is.
bool MeetingDriver::hostSwitchesOffAndOn(const QString &header, const QString &candidateTitle,
                                         const QString &what,
                                         const std::function<bool(bool on, const QString &state)> &followed)
{
    for (const bool on : {false, true}) {
        const QString state = on ? QStringLiteral("on") : QStringLiteral("off");
        if (!m_host->control().tap(header + QStringLiteral("/toggleControl")))
            return fail(QStringLiteral("the host's %1 switch").arg(what));
        // For the title "Audience Chat" the candidate's header must read "Audience Chat Disabled"
        // in the first round and "Audience Chat Enabled" in the second.
        const QString title =
            candidateTitle + (on ? QStringLiteral(" Enabled") : QStringLiteral(" Disabled"));
        if (!waitFor([&] { return (*m_host)->property(header, "isOn").toBool() == on; },
                     QStringLiteral("the host's %1 switch %2").arg(what, state)) ||
            !waitFor([&] { return (*m_tabletCandidate)->property(header, "title").toString() == title; },
                     QStringLiteral("the tablet candidate's header saying \"%1\"").arg(title)) ||
            !followed(on, state))
            return false;
    }
    return true;
}

bool MeetingDriver::publicChatOffAndOn()
{
    return hostSwitchesOffAndOn(
        QStringLiteral("chatHeader"), QStringLiteral("Audience Chat"), QStringLiteral("public chat"),
        [this](bool on, const QString &state) {
            // The strip's visibility has to equal the switch: hidden while off, shown while on.
            for (AppProcess *viewer : audience())
                if (!waitFor([&] { return isShown(*viewer, QStringLiteral("scrollingChatContainer")) == on; },
                             viewer->name() + QStringLiteral("'s chat strip ") + state))
                    return false;
            return true;
        });
}

bool MeetingDriver::attendeeListOffAndOn()
{
    if (!m_host->control().tap("tab/tab1"))
        return fail(QStringLiteral("the host's attendee tab"));
    // The 480-dpi phone viewer's attendee screen shows the list, or the notice that it is off.
    const bool followed = hostSwitchesOffAndOn(
        QStringLiteral("attendeeHeader"), QStringLiteral("Audience Attendee List"),
        QStringLiteral("attendee list"), [this](bool on, const QString &state) {
            // The screen is opened and closed in each round, so both rounds start from the video
            // screen.
            return openSideScreen(*m_phone480Viewer, false) &&
                   waitFor(
                       [&] {
                           // The notice is the opposite of the switch: with "on" false it must be
                           // visible, with "on" true it must not.
                           return isShown(*m_phone480Viewer, QStringLiteral("attendeeView/disabledNotice")) !=
                                  on;
                       },
                       QStringLiteral("the attendee screen of the 480-dpi phone ") + state) &&
                   closeSideScreen(*m_phone480Viewer, false);
        });
    // The chat tab is brought back only after success; a failure keeps its own report and leaves
    // the host's window as it was.
    return followed && (m_host->control().tap("tab/tab0") || fail(QStringLiteral("the host's chat tab")));
}

// The host's app has closed the document by the time host.stopSharing() returns. The shared record
// must then go, and after it the panel in each of the other four apps.
bool MeetingDriver::stopSharing(DocumentSteps &host, const QString &document)
{
    if (!host.stopSharing())
        return fail(host.errorString());
    const QList<AppProcess *> viewers = m_apps.mid(1);
    return waitFor([this] { return m_document->data().isEmpty(); }, QStringLiteral("no document shared")) &&
           waitFor(
               [&] {
                   for (AppProcess *viewer : viewers)
                       if (DocumentSteps::state(*viewer).shown)
                           return false;
                   return true;
               },
               document + QStringLiteral(" gone from every viewer"));
}

bool MeetingDriver::slideDeckPagedAndZoomed()
{
    DocumentSteps host(*m_host, m_stepMs);
    const QList<AppProcess *> viewers = m_apps.mid(1);
    // Every viewer shows the host's page at his zoom.
    auto followed = [&](const QString &what) {
        // The host's page and zoom are read once per call and serve as the target. That works
        // because goToPage() and setZoom() return only when his own app shows the result.
        const DocumentSteps::State shared = DocumentSteps::state(*m_host);
        return waitFor(
            [&] {
                for (AppProcess *viewer : viewers) {
                    const DocumentSteps::State seen = DocumentSteps::state(*viewer);
                    // The page is compared by address, so a viewer counts only when his picture is
                    // that of the host's page.
                    if (!seen.shown || seen.page != shared.page || !qFuzzyCompare(seen.zoom, shared.zoom))
                        return false;
                }
                return true;
            },
            QStringLiteral("every viewer following the host to ") + what);
    };
    if (!host.shareDocument(DocumentSteps::kDeck))
        return fail(host.errorString());
    if (!followed(QStringLiteral("the first page")))
        return false;
    if (!host.goToPage(2))
        return fail(host.errorString());
    if (!followed(QStringLiteral("the second page")))
        return false;
    // The widths before the zoom are the base for the check below, so they are taken once every
    // viewer has settled on page 2.
    QHash<AppProcess *, QSize> sizes;
    for (AppProcess *viewer : viewers)
        sizes.insert(viewer, DocumentSteps::state(*viewer).pageSize);
    if (!host.setZoom(1.5))
        return fail(host.errorString());
    if (!followed(QStringLiteral("150 %")) ||
        !waitFor(
            [&] {
                for (AppProcess *viewer : viewers) {
                    const QSize now = DocumentSteps::state(*viewer).pageSize;
                    // A width of 401 must become 401 * 3 / 2 = 601 in whole pixels, with 599 to
                    // 603 accepted for rounding. The factor 3 / 2 holds only if the deck was at
                    // zoom 1 before.
                    if (std::abs(now.width() - sizes.value(viewer).width() * 3 / 2) > 2)
                        return false;
                }
                return true;
            },
            QStringLiteral("every viewer's page half as large again")))
        return false;
    return stopSharing(host, QStringLiteral("the deck"));
}

// Each change is checked in two places: the shared record, which carries the host's action, and
// the player of every viewer, which has to act on it. The lengthened video keeps the player from
// reaching the end in between.
bool MeetingDriver::videoSharedPausedAndResumed()
{
    DocumentSteps host(*m_host, m_stepMs);
    const QList<AppProcess *> viewers = m_apps.mid(1);
    auto everyViewer = [&](const QString &state) {
        return waitFor(
            [&] {
                for (AppProcess *viewer : viewers)
                    if (DocumentSteps::state(*viewer).mediaState != state)
                        return false;
                return true;
            },
            QStringLiteral("every viewer's video ") + state);
    };
    // Sharing waits only for a source address, so play() follows; it taps nothing when the video
    // already plays.
    if (!host.shareDocument(DocumentSteps::kVideo) || !host.play())
        return fail(host.errorString());
    if (!waitFor([this] { return documentRecord().value("docType").toString() == QLatin1String("video"); },
                 QStringLiteral("the video shared")) ||
        !everyViewer(QStringLiteral("playing")))
        return false;
    if (!host.pause())
        return fail(host.errorString());
    if (!waitFor([this] { return documentRecord().value("paused").toBool(); },
                 QStringLiteral("the video paused")) ||
        !everyViewer(QStringLiteral("paused")))
        return false;
    if (!host.play())
        return fail(host.errorString());
    // A record without the flag also reads as not paused, so the viewers' players decide whether
    // the video really goes on.
    if (!waitFor([this] { return !documentRecord().value("paused").toBool(); },
                 QStringLiteral("the video playing again")) ||
        !everyViewer(QStringLiteral("playing")))
        return false;
    return stopSharing(host, QStringLiteral("the video"));
}

// Needs a candidate who can be heard on air, since sound and pictures both have to stop and
// return. The other phone viewer is the control: if he still plays, the silence belongs to the
// suspended app and not to the broadcast.
bool MeetingDriver::viewerSuspendsAndResumes(AppProcess &viewer)
{
    AppProcess *other = viewer.name() == m_phoneViewer->name() ? m_phone480Viewer.get() : m_phoneViewer.get();
    // The checks rely on each ask counting the frames since the ask before. Calls that ignore the
    // result therefore only start a new count.
    auto framesSince = [](AppProcess &app) { return app->decodeStamps().value("frames").toInt(); };
    framesSince(viewer);
    if (!viewer->minimize(true))
        return fail(viewer.name() + QStringLiteral(" going to the background"));
    // Nothing more decoded nor heard over a while, once what was under way has drained.
    if (!waitFor(
            [&] {
                // Starts the count, lets 400 ms pass, and accepts only a window with no frame at
                // all. Frames still being decoded after the minimize fail the first windows, and
                // the wait tries again.
                framesSince(viewer);
                QTest::qWait(400);
                return framesSince(viewer) == 0 && viewer->audioLevel() < kSilent;
            },
            viewer.name() + QStringLiteral(" playing nothing in the background")))
        return false;
    // Drops the frames counted earlier, so that those found below were decoded while the first
    // viewer was in the background.
    framesSince(*other);
    if (!waitFor([&] { return framesSince(*other) > 0 && (*other)->audioLevel() > kSounding; },
                 other->name() + QStringLiteral(" still playing meanwhile")))
        return false;
    if (!viewer->minimize(false))
        return fail(viewer.name() + QStringLiteral(" coming back"));
    // The last ask in the background gave 0, so a count above 0 here means that decoding has
    // started again.
    return waitFor([&] { return framesSince(viewer) > 0 && viewer->audioLevel() > kSounding; },
                   viewer.name() + QStringLiteral(" playing again"));
}

// The reverse of startBroadcast(), in the same order: toggle, server, audience. The on-air list
// must be empty, so a candidate still on air has to go as well.
bool MeetingDriver::stopBroadcast()
{
    if (!m_host->control().tap("broadcastButton"))
        return fail(QStringLiteral("the host's tap on his broadcast toggle"));
    return waitFor([this] { return !m_host->control().property("broadcastButton", "selected").toBool(); },
                   QStringLiteral("the toggle off")) &&
           waitFor([this] { return m_onAir->data().isEmpty(); }, QStringLiteral("nothing on air")) &&
           waitFor(
               [this] {
                   for (AppProcess *viewer : audience())
                       if (!isShown(*viewer, QStringLiteral("standbyPanel")))
                           return false;
                   return true;
               },
               QStringLiteral("the audience back in stand-by"));
}

// Phones end by themselves when the host terminates, while tablets, the host's included, stay open
// under an alert until OK is tapped. Every app must finish with exit code 0.
bool MeetingDriver::terminate()
{
    if (!m_host->control().tap("terminateButton"))
        return fail(QStringLiteral("the host's tap on terminate"));
    auto exitedCleanly = [this](AppProcess &app) {
        if (!waitFor([&] { return !app.isRunning(); }, app.name() + QStringLiteral(" exiting")))
            return false;
        // The exit status is looked at first, because an exit code means nothing after a crash.
        if (app.exitStatus() != QProcess::NormalExit || app.exitCode() != 0)
            return fail(
                QStringLiteral("%1 exiting with code 0 (it gave %2)").arg(app.name()).arg(app.exitCode()));
        return true;
    };
    // The phones come first because they need no tap; the tablets keep waiting under their alerts
    // meanwhile.
    for (AppProcess *app : std::as_const(m_apps)) {
        if (app->isTablet())
            continue;
        if (!exitedCleanly(*app))
            return false;
    }
    for (AppProcess *app : std::as_const(m_apps)) {
        if (!app->isTablet())
            continue;
        if (!waitFor(
                [app] {
                    return isShown(*app, QStringLiteral("terminateAlert")) &&
                           (*app)->property("terminateAlert", "message").toString() ==
                               QLatin1String("Connection was closed!");
                },
                app->name() + QStringLiteral("'s closing alert")))
            return false;
        if (!app->isRunning())
            return fail(app->name() + QStringLiteral(" still running under its alert"));
        if (!app->control().tap("terminateAlert/okButton"))
            return fail(app->name() + QStringLiteral("'s OK"));
        if (!exitedCleanly(*app))
            return false;
    }
    return true;
}

// Belongs after terminate(), as the server logs the release when the broadcast ends. The logged
// list is split into entries of name and count: "user_map 0" passes, "user_map 1" fails, and
// "chats 3" is let through.
bool MeetingDriver::sharedObjectsReleasedEmpty()
{
    // The scope is escaped so that characters in it which mean something in a pattern are matched
    // literally.
    const QRegularExpressionMatch released = m_servers.waitForStreamingLine(
        QRegularExpression(
            QStringLiteral("released broadcast %1: (.*)$").arg(QRegularExpression::escape(m_scope))),
        m_stepMs);
    if (!released.hasMatch())
        return fail(QStringLiteral("the server's release of the broadcast"));
    // The server lets the chat messages go with the broadcast itself; every other object was
    // emptied by the participants' leaving and the termination.
    for (const QString &entry : released.captured(1).split(QStringLiteral(", ")))
        if (!entry.startsWith(QLatin1String("chats ")) && !entry.endsWith(QLatin1String(" 0")))
            return fail(QStringLiteral("every shared object empty at the release: ") + released.captured(0));
    return true;
}
