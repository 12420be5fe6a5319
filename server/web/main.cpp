// broadcast-web-service: the reference account service and broadcast web service.
#include "platform/process/TerminationSignals.h"
#include "web/core/AccountService.h"
#include "web/core/BroadcastWebService.h"
#include "web/core/DemoSeeder.h"
#include "web/core/Secrets.h"
#include "web/core/WebDatabase.h"
#include "web/core/WebServiceSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace {

// Returns the exit status, so a caller can write `return fail(...)`. Standard output stays free
// for the seed summary and the listening line.
int fail(const QString &message)
{
    QTextStream(stderr) << "broadcast-web-service: " << message << Qt::endl;
    return 1;
}

// Seeds into a fresh file next to the database and moves it in place only when complete,
// so that an interrupted seed leaves no half-filled database behind.
int seedDemo(const WebServiceSettings &settings)
{
    QString error;
    const bool exists = QFile::exists(settings.database);
    // An existing database is opened in place; an absent `web.sqlite` is first built as
    // `web.sqlite.seeding`.
    const QString target = exists ? settings.database : settings.database + QStringLiteral(".seeding");
    // An interrupted run may have left a partly filled file under this name, and seeding has to
    // start from nothing.
    if (!exists)
        QFile::remove(target);
    QStringList lines;
    bool seededNow = false;
    {
        // The inner block destroys the seeder and then the database before the rename below, so
        // the file is moved only after WebDatabase's destructor has run.
        WebDatabase db;
        if (!db.open(target, &error))
            return fail(QStringLiteral("cannot open the database: %1").arg(error));
        DemoSeeder seeder(&db, settings);
        if (!seeder.seed(&error)) {
            // Only a file begun by this run is removed; a database that was there before stays.
            if (!exists)
                QFile::remove(target);
            return fail(error);
        }
        seededNow = seeder.seededNow();
        QString base = settings.publicBaseUrl;
        // Seeding opens no listener, so the links can only be built from the configured port, not
        // from one actually bound.
        if (base.isEmpty())
            base =
                QStringLiteral("http://%1:%2/").arg(settings.address.toString()).arg(settings.broadcastPort);
        lines = seeder.summary(base);
    }
    // QFile::rename() never overwrites, so a database that appeared under the final name in the
    // meantime makes this fail and is not replaced.
    if (!exists && !QFile::rename(target, settings.database)) {
        QFile::remove(target);
        return fail(QStringLiteral("cannot move the seeded database to %1").arg(settings.database));
    }
    QTextStream out(stdout);
    out << (seededNow ? "seeded: yes" : "seeded: no (the database already holds data)") << Qt::endl;
    for (const QString &line : lines)
        out << line << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The parser below needs an application object, yet the kind of object depends on this option,
    // so the raw arguments are scanned first. The text must match the option name declared below.
    bool seeding = false;
    for (int i = 1; i < argc; ++i)
        seeding = seeding || QByteArray(argv[i]) == "--seed-demo";
    // Slide pages are drawn with Qt's painter, which needs a GUI application; nothing is shown.
    std::unique_ptr<QCoreApplication> app;
    if (seeding) {
        // A platform set in the environment wins. The variable has to be in place before
        // QGuiApplication is constructed, because the constructor loads the platform plugin;
        // offscreen needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("broadcast-web-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The reference web service of Kerlo Broadcaster."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("settings"), QStringLiteral("The shared settings file (INI)."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("seed-demo"),
         QStringLiteral("Fill an absent database with demo data, print the demo accounts and links, "
                        "and exit.")});
    // For --help and for unknown options process() ends the program itself, so nothing below runs
    // then.
    parser.process(*app);

    if (!Secrets::initialize())
        return fail(QStringLiteral("libsodium cannot start"));
    WebServiceSettings settings;
    QString error;
    if (!settings.load(parser.value(QStringLiteral("settings")), &error))
        return fail(error);

    if (parser.isSet(QStringLiteral("seed-demo")))
        return seedDemo(settings);

    // From here on the event loop ends the run, so the database closes on SIGTERM and SIGINT too.
    TerminationSignals::install();
    // Declared ahead of the two services, which are given its address: locals are destroyed in
    // reverse order, so the database outlives both.
    WebDatabase db;
    if (!db.open(settings.database, &error))
        return fail(QStringLiteral("cannot open the database: %1").arg(error));

    BroadcastWebService web(&db, settings);
    if (!web.listenOn(settings.address, settings.broadcastPort))
        return fail(QStringLiteral("cannot listen on %1:%2")
                        .arg(settings.address.toString())
                        .arg(settings.broadcastPort));
    AccountService accounts(&db, settings);
    // Needs the web service to be listening already, since its base URL may contain the port
    // actually bound. It is set before the account service accepts its first request.
    accounts.setWebBaseUrl(web.publicBaseUrl());
    if (!accounts.listenOn(settings.address, settings.accountPort))
        return fail(QStringLiteral("cannot listen on %1:%2")
                        .arg(settings.address.toString())
                        .arg(settings.accountPort));

    // Printed once both ports are bound and flushed by Qt::endl, so a script that started the
    // service can wait for this line.
    QTextStream(stdout) << "listening: account " << settings.address.toString() << ':' << accounts.port()
                        << " broadcast " << settings.address.toString() << ':' << web.port() << Qt::endl;
    return app->exec();
}
