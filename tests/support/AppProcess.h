#pragma once

#include "support/TestControlClient.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#ifdef KERLO_SANITIZE
inline constexpr int kAppProcessSlowness = 3; // the sanitizers slow everything down
#else
inline constexpr int kAppProcessSlowness = 1;
#endif

// One run of the kerlo-broadcaster binary, driven through its test-control socket. Every app of
// a test shares one private folder for its sockets; each has its own instance name (so its own
// data folder and launch socket) and device profile.
//     AppProcess::setFolder(dir);                       // once, before the first start
//     AppProcess host("host", "tablet", settingsFile);
//     QVERIFY2(host.start(), qPrintable(host.errorString()));
//     QVERIFY(host->tap("hostButton"));                 // TestControlClient's commands
//     QVERIFY(host.waitForExit(60000));
//     QCOMPARE(host.exitCode(), 0);
class AppProcess
{
public:
    // The deadline of one step of an app process. Deadlines only: every wait ends as soon as its
    // condition holds.
    static constexpr int kStepMs = 60000 * kAppProcessSlowness;

    // The three emulated devices: "phone" (480x800@240), "phone480" (1080x1920@480), "tablet".
    static QString deviceSpec(const QString &device);
    static QString binary();
    // What an app run sees: the platform (offscreen unless set), and the folder's run/ (sockets), data and
    // home.
    static QProcessEnvironment environment(const QString &folder);
    // The folder for sockets, app data and the apps' home; made private. Also points this
    // process's LaunchChannel there, so socket paths agree.
    static bool setFolder(const QString &folder);
    // The Qt platform the apps run on: "offscreen" unless set (the demo shows them on its display).
    static void setPlatform(const QString &platform);

    AppProcess(const QString &name, const QString &device, const QString &settingsFile);
    ~AppProcess(); // kills a run that is still going

    AppProcess(const AppProcess &) = delete;
    AppProcess &operator=(const AppProcess &) = delete;

    // Starts the app (with the launch link as its first invocation, when given) and waits for its
    // test-control socket. extraArguments go after the built-in ones (--cameras SPEC, ...).
    bool start(const QString &launchLink = QString(), const QStringList &extraArguments = {},
               int timeoutMs = 60000);
    QString errorString() const { return m_error; }

    QString name() const { return m_name; }
    QString device() const { return m_device; }
    bool isTablet() const { return m_device == QLatin1String("tablet"); }
    qint64 processId() const;
    bool isRunning() const;

    // The login screen's two roads: a participant started by his link types his name; a host signs
    // in and picks a meeting of his list. False with errorString() when a step failed.
    bool joinWithName(const QString &name, int timeoutMs = 60000);
    bool signInAsHost(const QString &user, const QString &password, int meetingRow = 0,
                      int timeoutMs = 60000);

    TestControlClient &control() { return *m_control; }
    TestControlClient *operator->() { return m_control.get(); }

    // Waits, turning the event loop, for the run to end by itself.
    bool waitForExit(int timeoutMs);
    int exitCode() const;
    QProcess::ExitStatus exitStatus() const;
    // Everything the app wrote on standard error so far.
    QString standardError();
    // Saves the window as NAME.png in the folder; the path, or nothing when no grab came.
    QString saveGrab(const QString &name);
    // One line of a failure report: the run's state, its window saved as failed-NAME.png, its
    // errors, what the caller adds (`shows`, asked only while it runs) and the tail of its standard
    // error.
    QString failureLine(const std::function<QString(AppProcess &)> &shows = {});

private:
    static QString &folder();
    static QString &platform();
    bool fail(const QString &step);

    QString m_name;
    QString m_device;
    QString m_settingsFile;
    QProcess m_process;
    QByteArray m_stderr;
    std::unique_ptr<TestControlClient> m_control;
    QString m_error;
};
