#include "support/AppProcess.h"

#include "support/EndsWithTest.h"

#include "platform/runtime/LaunchChannel.h"
#include "platform/ui/TestControlChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QtTest>

QString &AppProcess::folder()
{
    static QString dir;
    return dir;
}

QString &AppProcess::platform()
{
    static QString name = QStringLiteral("offscreen");
    return name;
}

void AppProcess::setPlatform(const QString &name)
{
    platform() = name;
}

QString AppProcess::deviceSpec(const QString &device)
{
    if (device == QLatin1String("phone480"))
        return QStringLiteral("1080x1920@480");
    return device; // "phone" and "tablet" are the app's own names
}

QString AppProcess::binary()
{
    return QStringLiteral(KERLO_BINARY_DIR "/src/kerlo-broadcaster");
}

QProcessEnvironment AppProcess::environment(const QString &folder)
{
    const QDir dir(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform());
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    return env;
}

bool AppProcess::setFolder(const QString &dir)
{
    const QString run = QDir(dir).filePath(QStringLiteral("run"));
    if (!QDir().mkpath(run) ||
        !QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    folder() = dir;
    LaunchChannel::setDirectoryForTest(run);
    return true;
}

AppProcess::AppProcess(const QString &name, const QString &device, const QString &settingsFile)
    : m_name(name), m_device(device), m_settingsFile(settingsFile)
{
    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                     [this] { m_stderr += m_process.readAllStandardError(); });
}

AppProcess::~AppProcess()
{
    m_control.reset();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool AppProcess::start(const QString &launchLink, const QStringList &extraArguments, int timeoutMs)
{
    if (folder().isEmpty()) {
        m_error = QStringLiteral("AppProcess::setFolder was not called");
        return false;
    }
    m_process.setProcessEnvironment(environment(folder()));
    endsWithTest(m_process);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    QStringList arguments{
        QStringLiteral("--settings"), m_settingsFile, QStringLiteral("--device"),       deviceSpec(m_device),
        QStringLiteral("--instance"), m_name,         QStringLiteral("--test-control"), m_name};
    if (!launchLink.isEmpty())
        arguments << QStringLiteral("--launch-link") << launchLink;
    m_process.start(binary(), arguments + extraArguments);
    if (!m_process.waitForStarted(20000)) {
        m_error = QStringLiteral("%1 did not start: %2").arg(m_name, m_process.errorString());
        return false;
    }
    m_control = std::make_unique<TestControlClient>(TestControlChannel::socketPath(m_name));
    if (!m_control->connectToApp(timeoutMs)) {
        m_error = QStringLiteral("%1: %2; its standard error: %3")
                      .arg(m_name, m_control->lastError(), standardError());
        return false;
    }
    return true;
}

qint64 AppProcess::processId() const
{
    return m_process.processId();
}

bool AppProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

bool AppProcess::waitForExit(int timeoutMs)
{
    return QTest::qWaitFor([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
}

int AppProcess::exitCode() const
{
    return m_process.exitCode();
}

QProcess::ExitStatus AppProcess::exitStatus() const
{
    return m_process.exitStatus();
}

QString AppProcess::standardError()
{
    if (isRunning())
        m_stderr += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_stderr);
}

QString AppProcess::failureLine(const std::function<QString(AppProcess &)> &shows)
{
    // Before the asks below, which set errors of their own.
    const QString lastError = isRunning() ? m_control->lastError() : QString();
    const QString shot = saveGrab(QStringLiteral("failed-") + m_name);
    const QString shown = shows && isRunning() ? shows(*this) : QString();
    return QStringLiteral("%1 (%2 %3): %4; %5 %6; %7; stderr: %8")
        .arg(m_name, m_device,
             isRunning() ? QStringLiteral("running") : QStringLiteral("exited %1").arg(exitCode()),
             shot.isEmpty() ? QStringLiteral("no window") : shot, m_error, lastError, shown,
             standardError().right(1500));
}

QString AppProcess::saveGrab(const QString &name)
{
    if (!m_control || !isRunning())
        return QString();
    const QImage shot = m_control->grab();
    const QString path = QDir(folder()).filePath(name + QStringLiteral(".png"));
    return !shot.isNull() && shot.save(path) ? path : QString();
}

bool AppProcess::fail(const QString &step)
{
    m_error = QStringLiteral("%1: %2 (%3)").arg(m_name, step, m_control ? m_control->lastError() : QString());
    return false;
}

bool AppProcess::joinWithName(const QString &name, int timeoutMs)
{
    if (!QTest::qWaitFor(
            [this] {
                return m_control->property(QStringLiteral("joinButton"), QStringLiteral("visible")).toBool();
            },
            timeoutMs))
        return fail(QStringLiteral("no login screen"));
    if (!m_control->tap(QStringLiteral("userNameOrPassword")) || !m_control->type(name) ||
        !m_control->key(QStringLiteral("Return")))
        return fail(QStringLiteral("the name could not be typed"));
    return true;
}

bool AppProcess::signInAsHost(const QString &user, const QString &password, int meetingRow, int timeoutMs)
{
    if (!QTest::qWaitFor(
            [this] {
                return m_control->property(QStringLiteral("hostButton"), QStringLiteral("visible")).toBool();
            },
            timeoutMs))
        return fail(QStringLiteral("no login screen"));
    if (!m_control->tap(QStringLiteral("hostButton")) ||
        !m_control->tap(QStringLiteral("inviteLinkOrUser")) || !m_control->type(user) ||
        !m_control->tap(QStringLiteral("userNameOrPassword")) || !m_control->type(password) ||
        !m_control->tap(QStringLiteral("joinButton")))
        return fail(QStringLiteral("the sign-in could not be typed"));
    QRectF row;
    if (!QTest::qWaitFor(
            [&] { return !(row = m_control->rect(QStringLiteral("meetingList"), meetingRow)).isEmpty(); },
            timeoutMs))
        return fail(QStringLiteral("no meeting list"));
    if (!m_control->tap(QJsonArray{row.center().x(), row.center().y()}))
        return fail(QStringLiteral("the meeting could not be picked"));
    return true;
}
