/*
 * Starts the server from the command line: settings first, then the port override, then a session
 * checker, and finally the event loop. Bad options or files end with exit code 2, a failed listen
 * with 1.
 */
#include "core/HttpSessionChecker.h"
#include "core/ServerLog.h"
#include "core/StaticSessionChecker.h"
#include "core/StreamingServer.h"
#include "platform/process/TerminationSignals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("broadcast-streaming-server");
    QCommandLineParser parser;
    parser.setApplicationDescription("Reference streaming server of the broadcaster.");
    parser.addHelpOption();
    const QCommandLineOption settingsOption("settings", "The shared settings file.", "FILE");
    const QCommandLineOption sessionsOption("sessions", "Test only: a JSON table token -> session.", "FILE");
    const QCommandLineOption portOption("port", "Overrides [streaming] port (0 picks one).", "PORT");
    parser.addOption(settingsOption);
    parser.addOption(sessionsOption);
    parser.addOption(portOption);
    // Prints help or reports an unknown option and exits by itself in those cases.
    parser.process(app);

    StreamingSettings settings;
    QString error;
    if (parser.isSet(settingsOption) && !settings.loadFile(parser.value(settingsOption), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    // Applied after the file is loaded, so the option wins over the file's port.
    if (parser.isSet(portOption)) {
        bool ok = false;
        const uint port = parser.value(portOption).toUInt(&ok);
        // toUInt already refuses "-1" and "abc", but 70000 fits a uint and would be cut to 4464 by
        // the cast below.
        if (!ok || port > 65535) {
            std::fprintf(stderr, "bad port\n");
            return 2;
        }
        settings.port = quint16(port);
    }

    // Stays null when neither source is configured, which StreamingServer accepts.
    SessionChecker *checker = nullptr;
    // The table takes precedence: with it, a configured sessionCheckBase is not used.
    if (parser.isSet(sessionsOption)) {
        auto *table = new StaticSessionChecker(&app);
        if (!table->loadFile(parser.value(sessionsOption), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 2;
        }
        checker = table;
    } else if (!settings.sessionCheckBase.isEmpty()) {
        checker = new HttpSessionChecker(QUrl(settings.sessionCheckBase), settings.sessionSecret,
                                         settings.sessionCheckTimeoutMs, &app);
    } else {
        ServerLog::line("no session check configured: every broadcast connect will be refused");
    }

    TerminationSignals::install(); // SIGTERM and SIGINT end the event loop, not the process
    // A local declared after app, so it is destroyed before app deletes the checker, its child, to
    // which the server holds a plain pointer.
    StreamingServer server(settings, checker);
    if (!server.listen(&error)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    // The port is asked from the server, because with a configured port of 0 the system picks the
    // real one.
    std::printf("listening on %s port %u\n", qPrintable(settings.address.toString()),
                unsigned(server.port()));
    // Output to a pipe is usually buffered in blocks, so without the flush a process waiting for
    // this line might not see it while the server runs.
    std::fflush(stdout);
    return app.exec();
}
