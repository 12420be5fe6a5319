#pragma once

#include "support/AppProcess.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

#include <memory>

class DocumentSteps;
class NetConnection;
class ReferenceServers;
class SharedObject;

// The whole meeting of the demo data, step by step, with five app processes on the reference
// servers: a tablet host who signs in, a phone and a tablet candidate and two phone audience
// members (one at 480 dpi) who join by their links. A watching connection in this process reads the
// broadcast's shared objects as the server holds them. Each step drives the apps through their
// test-control sockets, waits on conditions with the given deadline, and returns false with
// errorString() when something did not happen; report() then saves each window.
//     MeetingDriver meeting(servers, folder);
//     QVERIFY2(meeting.setUp() && meeting.joinByLinks() && meeting.waitInStandBy(), ...);
//     host window: meeting.host().saveGrab("joined");
class MeetingDriver
{
public:
    // stepMs: the deadline of every wait. The apps' data and grabs go into folder.
    MeetingDriver(ReferenceServers &servers, const QString &folder, int stepMs = AppProcess::kStepMs);
    ~MeetingDriver();

    MeetingDriver(const MeetingDriver &) = delete;
    MeetingDriver &operator=(const MeetingDriver &) = delete;

    // Makes the five apps (not started yet) and connects the watcher; the servers run already.
    bool setUp();
    QString errorString() const { return m_error; }
    // Saves every running app's window as failed-NAME.png and gives the paths, each app's state and
    // the tails of its standard error and of the streaming server's log.
    QString report(const QString &what);

    AppProcess &host() { return *m_host; }                       // tablet
    AppProcess &phoneCandidate() { return *m_phoneCandidate; }   // phone
    AppProcess &tabletCandidate() { return *m_tabletCandidate; } // tablet
    AppProcess &phoneViewer() { return *m_phoneViewer; }         // phone, audience
    AppProcess &phone480Viewer() { return *m_phone480Viewer; }   // 480-dpi phone, audience
    QList<AppProcess *> apps() const { return m_apps; }
    QList<AppProcess *> audience() const { return {m_phoneViewer.get(), m_phone480Viewer.get()}; }
    QList<AppProcess *> candidates() const { return {m_phoneCandidate.get(), m_tabletCandidate.get()}; }
    // The name each app joined with (the host's is his account's user name).
    static QString displayName(const AppProcess &app);
    QString scope() const { return m_scope; }

    // The steps, in the order of a meeting.
    bool joinByLinks();   // the host signs in and picks his first meeting; the others use their links
    bool waitInStandBy(); // both streams live, nothing on air, the audience in stand-by
    bool startBroadcast();
    // The host drops the candidate's strip tile on his main panel; the candidate is the one on air
    // (replacing any other) and the audience hears him.
    bool putOnAir(AppProcess &candidate);
    // The host mutes the candidate on air from his window and unmutes him: the audience's sound
    // follows.
    bool muteAndUnmute(AppProcess &candidate);
    // The host writes a message with a web address: the tablets show it with the address as a link,
    // the phones' chat strips show it; the phone viewer answers from his chat screen.
    bool chatWithALink();
    // The host switches the member's chat off from his attendee tab: the member's strip and chat
    // screen go off while the others still read the host; then on again.
    bool blockAndUnblock(AppProcess &member);
    // The host's tab switches: the audience loses public chat, then the attendee list, and gets
    // them back; the tablet candidate's headers say so.
    bool publicChatOffAndOn();
    // The host's attendee list switch off and on: the tablet candidate's header says so and the
    // 480-dpi phone viewer's attendee screen shows the notice, then the list.
    bool attendeeListOffAndOn();
    // The demo deck: shared, the next page, 150 %, closed; every viewer follows (DocumentSteps).
    bool slideDeckPagedAndZoomed();
    // The demo video: shared and played, paused and played again, closed; every viewer follows.
    bool videoSharedPausedAndResumed();
    // The viewer goes to the background (his window minimised): he stops playing the streams on air
    // while the others go on; back in front, he plays them again.
    bool viewerSuspendsAndResumes(AppProcess &viewer);
    bool stopBroadcast(); // nothing on air, the audience back in stand-by
    // The tablet host terminates: phones exit at once with code 0 and no message; tablets, the
    // host's included, show "Connection was closed!" and exit with code 0 on OK.
    bool terminate();
    // The streaming server's release of the broadcast shows every shared object empty but "chats"
    // (the messages go with the broadcast).
    bool sharedObjectsReleasedEmpty();

    // Helpers the steps share, public for a test's own checks.
    bool waitFor(const std::function<bool()> &condition, const QString &what);
    static bool isShown(AppProcess &app, const QString &target);
    // The strip tile (video0, video1, ...) of the host's that shows this participant; empty if none.
    QString tileOf(AppProcess &viewer, const QString &name);
    // The host's entry in live_stream_list; empty before he publishes.
    QString hostStream() const;
    // The slot of the shared object's entry that has this user name.
    static QString slotOf(const SharedObject *so, const QString &userName);
    // Whether each audience member plays sound; silent only after a run of quiet asks.
    bool audienceHears();
    bool audienceSilent();

    // What a process holds: resident memory (VmRSS of /proc/PID/status) and open descriptors.
    struct Usage
    {
        qint64 residentKb = -1;
        int openFiles = -1;
    };
    static Usage usageOf(qint64 pid);

    // The phone's side screens: a swipe to the chat (left) or attendee (right) screen, Back from it.
    bool openSideScreen(AppProcess &phone, bool chat);
    bool closeSideScreen(AppProcess &phone, bool chat);
    // Types the text into the app's visible chat input and sends it with Enter.
    bool sendChat(AppProcess &app, const QString &text);
    // The row of an item view whose first column shows the text; -1 if none.
    static int rowOf(AppProcess &app, const QString &view, const QString &text);

    SharedObject *users() const { return m_users; }
    SharedObject *liveStreams() const { return m_live; }
    SharedObject *onAir() const { return m_onAir; }
    SharedObject *chats() const { return m_chats; }
    SharedObject *sharedDocument() const { return m_document; }
    // The one shared document record; empty while none is shared.
    QVariantMap documentRecord() const;

private:
    bool fail(const QString &what);
    // The host stops sharing: the shared record empties and the document leaves every viewer.
    bool stopSharing(DocumentSteps &host, const QString &document);
    // The host flips a tab header's switch off, then on: his own switch and the tablet candidate's
    // header title ("<candidateTitle> Enabled/Disabled") follow, then what `followed` checks.
    bool hostSwitchesOffAndOn(const QString &header, const QString &candidateTitle, const QString &what,
                              const std::function<bool(bool on, const QString &state)> &followed);

    ReferenceServers &m_servers;
    QString m_folder;
    int m_stepMs;
    QString m_error;
    QString m_scope;
    std::unique_ptr<AppProcess> m_host;
    std::unique_ptr<AppProcess> m_phoneCandidate;
    std::unique_ptr<AppProcess> m_tabletCandidate;
    std::unique_ptr<AppProcess> m_phoneViewer;
    std::unique_ptr<AppProcess> m_phone480Viewer;
    QList<AppProcess *> m_apps;

    std::unique_ptr<NetConnection> m_watch;
    SharedObject *m_users = nullptr;
    SharedObject *m_live = nullptr;
    SharedObject *m_onAir = nullptr;
    SharedObject *m_chats = nullptr;
    SharedObject *m_document = nullptr;
};
