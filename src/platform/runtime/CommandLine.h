#pragma once

#include <QString>
#include <QStringList>

// The app's command line:
//   --settings FILE           INI file over the built-in defaults (AppSettings)
//   --instance NAME           names the launch socket, the data folder and the credential service
//   --device SPEC             phone | tablet | WxH@DPI (applied earlier by DeviceProfile)
//   --launch-link URL         the first invocation's argument; also the first positional argument
//   --screenshot-dir DIR, --screenshot-interval SEC, --cameras SPEC
//   --test-control NAME       tests only: opens the test-control socket NAME (TestControlChannel)
//
// main parses it once the QApplication exists and stops on an error:
//     const CommandLine &cl = CommandLine::current();
//     if (!cl.isValid()) { print cl.errorString(); return 2; }
//     AppSettings::loadFile(cl.settingsFile()) when given, then LaunchChannel (see there).
class CommandLine
{
public:
    static CommandLine parse(const QStringList &arguments); // arguments[0] is the program

    // Parsed from QCoreApplication::arguments() at the first call, unless set before.
    static const CommandLine &current();
    static void setCurrent(const CommandLine &commandLine);

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }

    QString settingsFile() const { return m_settingsFile; }
    QString instance() const { return m_instance; }
    QString deviceSpec() const { return m_deviceSpec; }
    QString launchLink() const { return m_launchLink; }
    QString screenshotDir() const { return m_screenshotDir; }
    double screenshotInterval() const { return m_screenshotInterval; } // seconds, 0 = none
    QString cameras() const { return m_cameras; }
    QString testControl() const { return m_testControl; }

    // The arguments of the first invocation: the launch link, or none for a plain start.
    QStringList invocationArguments() const;

    static QString defaultInstance() { return QStringLiteral("default"); }
    // Instance names become file and socket names: letters, digits, '-' and '_', at most 40.
    static bool isValidInstanceName(const QString &name);

private:
    QString m_error;
    QString m_settingsFile;
    QString m_instance = defaultInstance();
    QString m_deviceSpec;
    QString m_launchLink;
    QString m_screenshotDir;
    double m_screenshotInterval = 0;
    QString m_cameras;
    QString m_testControl;
};
