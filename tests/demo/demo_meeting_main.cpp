// Not a test: scripts/demo's meeting. Opens the three app windows on the demo's running servers
// and plays the meeting through their test-control sockets, then leaves the windows to the user.
#include "demo/DemoMeeting.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>
#include <QTextStream>

// The exit code tells a calling script what happened: 2 when a needed option is missing, 1 when
// the windows do not open or a step of the meeting fails, 0 otherwise.
int main(int argc, char *argv[])
{
    // Built before DemoMeeting, whose labels and timer need an application object, and, as the
    // earlier local, destroyed after it.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kerlo-demo-meeting"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the demo meeting in three app windows."));
    parser.addHelpOption();
    const QCommandLineOption settings(QStringLiteral("settings"), QStringLiteral("The demo's settings file."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption folder(QStringLiteral("folder"),
                                    QStringLiteral("The demo folder (apps' data, logs, screenshots)."),
                                    QStringLiteral("DIR"));
    const QCommandLineOption hostUser(QStringLiteral("host-user"), QStringLiteral("The host's user name."),
                                      QStringLiteral("NAME"), QStringLiteral("demo.host"));
    const QCommandLineOption candidateLink(QStringLiteral("candidate-link"),
                                           QStringLiteral("The demo meeting's candidate link."),
                                           QStringLiteral("URL"));
    const QCommandLineOption audienceLink(QStringLiteral("audience-link"),
                                          QStringLiteral("The demo meeting's audience link."),
                                          QStringLiteral("URL"));
    const QCommandLineOption noMeeting(QStringLiteral("no-meeting"),
                                       QStringLiteral("Only open the windows; play nothing."));
    const QCommandLineOption exitAfter(QStringLiteral("exit-after-meeting"),
                                       QStringLiteral("End the apps once the meeting was played."));
    const QCommandLineOption stepTimeout(QStringLiteral("step-timeout"),
                                         QStringLiteral("Seconds a step may take (default 60)."),
                                         QStringLiteral("SECONDS"), QStringLiteral("60"));
    const QCommandLineOption grabScreen(
        QStringLiteral("grab-screen"),
        QStringLiteral("Save the whole screen at each step too (a screen of the demo's own)."));
    parser.addOptions({settings, folder, hostUser, candidateLink, audienceLink, noMeeting, exitAfter,
                       stepTimeout, grabScreen});
    // process() ends the program itself on --help or an unknown option, so what follows sees only
    // a well-formed command line.
    parser.process(app);
    QTextStream err(stderr);
    // isSet() tells only that an option was given, so an empty value passes. --host-user and
    // --step-timeout have defaults and are not asked for.
    if (!parser.isSet(settings) || !parser.isSet(folder) || !parser.isSet(candidateLink) ||
        !parser.isSet(audienceLink)) {
        err << "kerlo-demo-meeting: --settings, --folder, --candidate-link and --audience-link are needed"
            << Qt::endl;
        return 2;
    }

    DemoMeeting::Options options;
    options.settingsFile = parser.value(settings);
    options.folder = parser.value(folder);
    options.hostUser = parser.value(hostUser);
    // The password stays out of the command line, where any user of the machine could read it.
    options.hostPassword = QSettings(options.settingsFile, QSettings::IniFormat)
                               .value(QStringLiteral("accounts/demoHostPassword"))
                               .toString();
    options.candidateLink = parser.value(candidateLink);
    options.audienceLink = parser.value(audienceLink);
    options.grabScreen = parser.isSet(grabScreen);
    // Seconds become milliseconds: "60" gives 60000. Text that is not a number reads as 0 and,
    // like 0 or a negative number, is raised to one second.
    options.stepTimeoutMs = qMax(1, parser.value(stepTimeout).toInt()) * 1000;

    DemoMeeting demo(options);
    QTextStream out(stdout);
    if (!demo.openWindows()) {
        err << "kerlo-demo-meeting: " << demo.errorString() << Qt::endl;
        return 1;
    }
    // --exit-after-meeting is looked at only inside this block, so together with --no-meeting it
    // has no effect and the windows stay open.
    if (!parser.isSet(noMeeting)) {
        out << "demo: playing the meeting; screenshots of each step go to " << demo.screenshotFolder()
            << Qt::endl;
        // The result is kept rather than tested at once, so that the screenshot folder is printed
        // after a failed step too, when the pictures taken up to then help most.
        const bool played = demo.play();
        out << "demo: screenshots of the meeting's steps are in " << demo.screenshotFolder() << Qt::endl;
        if (!played) {
            err << "kerlo-demo-meeting: " << demo.errorString() << Qt::endl;
            return 1;
        }
        out << "demo: the meeting was played" << Qt::endl;
        // An unattended run needs this way out, as nobody is there to close the windows that the
        // wait below depends on.
        if (parser.isSet(exitAfter))
            return 0; // the apps end with this program
    }
    // Qt::endl flushes, so the user reads this before the call below blocks.
    out << "demo: the windows are yours; close them or press Ctrl-C to end" << Qt::endl;
    demo.waitForWindowsClosed();
    return 0;
}
