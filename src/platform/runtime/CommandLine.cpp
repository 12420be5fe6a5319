/*
 * Turns an argument list into a CommandLine value and holds the one that is current for the
 * process. parse() stops at the first bad value and records it in m_error; the fields after it
 * keep their defaults, so callers check isValid() before they use the rest. current() parses on
 * demand, and setCurrent() puts a ready value in its place.
 */
#include "platform/runtime/CommandLine.h"

#include "platform/runtime/DeviceProfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {
// The optional tells "not parsed yet" from "parsed with an error": a failed result is kept too and
// is not parsed again.
std::optional<CommandLine> &currentCommandLine()
{
    static std::optional<CommandLine> cl;
    return cl;
}
} // namespace

bool CommandLine::isValidInstanceName(const QString &name)
{
    // At least one character is required, so an empty name fails; 40 letters pass and 41 fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_-]{1,40}$"));
    return re.match(name).hasMatch();
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine cl;
    QCommandLineParser parser;
    // Lets -instance work like --instance; by default Qt would read it as a group of one-letter
    // options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The third argument names the option's value, and giving it is what makes the option expect
    // one. The empty description is for help text.
    const QCommandLineOption settings(QStringLiteral("settings"), QString(), QStringLiteral("file"));
    const QCommandLineOption instance(QStringLiteral("instance"), QString(), QStringLiteral("name"));
    const QCommandLineOption device(QStringLiteral("device"), QString(), QStringLiteral("spec"));
    const QCommandLineOption link(QStringLiteral("launch-link"), QString(), QStringLiteral("url"));
    const QCommandLineOption shotDir(QStringLiteral("screenshot-dir"), QString(), QStringLiteral("dir"));
    const QCommandLineOption shotInterval(QStringLiteral("screenshot-interval"), QString(),
                                          QStringLiteral("seconds"));
    const QCommandLineOption cameras(QStringLiteral("cameras"), QString(), QStringLiteral("spec"));
    const QCommandLineOption testControl(QStringLiteral("test-control"), QString(), QStringLiteral("name"));
    parser.addOptions({settings, instance, device, link, shotDir, shotInterval, cameras, testControl});
    parser.addPositionalArgument(QStringLiteral("link"), QString());

    // QCommandLineParser::parse() reports errors such as an unknown option by returning false,
    // where process() would end the program. It takes the first entry as the program name, so an
    // empty list gets one.
    if (!parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("app")} : arguments)) {
        cl.m_error = parser.errorText();
        return cl;
    }
    cl.m_settingsFile = parser.value(settings);
    // isSet() separates a missing option, which keeps the default name, from one given with an
    // empty value, which is refused.
    if (parser.isSet(instance)) {
        const QString name = parser.value(instance);
        if (!isValidInstanceName(name)) {
            cl.m_error = QStringLiteral("Invalid instance name \"%1\": use letters, digits, '-' and '_' "
                                        "(at most 40).")
                             .arg(name);
            return cl;
        }
        cl.m_instance = name;
    }
    if (parser.isSet(device)) {
        cl.m_deviceSpec = parser.value(device);
        // Parsed here only to check it; the text itself is what is stored.
        if (!DeviceProfile::parse(cl.m_deviceSpec)) {
            cl.m_error = QStringLiteral("Invalid device \"%1\": use phone, tablet or WIDTHxHEIGHT@DPI.")
                             .arg(cl.m_deviceSpec);
            return cl;
        }
    }
    cl.m_launchLink = parser.value(link);
    const QStringList positional = parser.positionalArguments();
    // The named option wins over a positional link, and positional arguments after the first are
    // ignored. An empty --launch-link value falls back to the positional one.
    if (cl.m_launchLink.isEmpty() && !positional.isEmpty())
        cl.m_launchLink = positional.first();
    cl.m_screenshotDir = parser.value(shotDir);
    if (parser.isSet(shotInterval)) {
        bool ok = false;
        const double v = parser.value(shotInterval).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v <= 0) {
            cl.m_error =
                QStringLiteral("Invalid screenshot interval \"%1\": give a positive number of seconds.")
                    .arg(parser.value(shotInterval));
            return cl;
        }
        cl.m_screenshotInterval = v;
    }
    cl.m_cameras = parser.value(cameras);
    if (parser.isSet(testControl)) {
        // The value names a socket, so it follows the same rule as an instance name.
        if (!isValidInstanceName(parser.value(testControl))) {
            cl.m_error = QStringLiteral("Invalid test-control name \"%1\".").arg(parser.value(testControl));
            return cl;
        }
        cl.m_testControl = parser.value(testControl);
    }
    return cl;
}

const CommandLine &CommandLine::current()
{
    auto &cl = currentCommandLine();
    // The application object must exist before the first call, as QCoreApplication::arguments()
    // depends on it. Later calls return the same stored value.
    if (!cl)
        cl = parse(QCoreApplication::arguments());
    return *cl;
}

void CommandLine::setCurrent(const CommandLine &commandLine)
{
    // Once a value is stored, this assigns into the same object, so references handed out by
    // current() remain valid and show the new contents.
    currentCommandLine() = commandLine;
}

QStringList CommandLine::invocationArguments() const
{
    if (m_launchLink.isEmpty())
        return {};
    return {m_launchLink};
}
