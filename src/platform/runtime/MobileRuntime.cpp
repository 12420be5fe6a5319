#include "platform/runtime/MobileRuntime.h"

#include "KerloVersion.h"
#include "platform/runtime/DesktopUrlOpener.h"
#include "platform/runtime/DeviceProfile.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QTimer>
#include <QWidget>

MobileRuntime *MobileRuntime::instance()
{
    static MobileRuntime *runtime = new MobileRuntime;
    return runtime;
}

MobileRuntime::MobileRuntime() : m_opener(std::make_unique<DesktopUrlOpener>()) {}

MobileRuntime::~MobileRuntime() = default;

int MobileRuntime::screenWidth() const
{
    return DeviceProfile::current().width;
}

int MobileRuntime::screenHeight() const
{
    return DeviceProfile::current().height;
}

int MobileRuntime::screenDpi() const
{
    return DeviceProfile::current().dpi;
}

void MobileRuntime::postInvocation(const QStringList &arguments)
{
    m_pending.append(arguments);
    scheduleDelivery();
}

void MobileRuntime::scheduleDelivery()
{
    if (m_deliveryScheduled || m_pending.isEmpty() ||
        !isSignalConnected(QMetaMethod::fromSignal(&MobileRuntime::invoked)))
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &MobileRuntime::deliverInvocations, Qt::QueuedConnection);
}

void MobileRuntime::deliverInvocations()
{
    m_deliveryScheduled = false;
    while (!m_pending.isEmpty() && isSignalConnected(QMetaMethod::fromSignal(&MobileRuntime::invoked)))
        emit invoked(m_pending.takeFirst());
}

void MobileRuntime::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&MobileRuntime::invoked))
        scheduleDelivery();
}

void MobileRuntime::watchWindow(QWidget *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    setActive(window->isVisible() && !window->isMinimized());
}

bool MobileRuntime::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            if (!m_window->isMinimized())
                setActive(true);
            break;
        case QEvent::Hide:
            setActive(false);
            break;
        case QEvent::WindowStateChange:
            setActive(m_window->isVisible() && !m_window->isMinimized());
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MobileRuntime::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        emit activated();
    else
        emit deactivated();
}

void MobileRuntime::exit(int code)
{
    emit exitRequested(code);
    if (!m_quitsOnExit)
        return;
    QCoreApplication::exit(code);
    // Also when no event loop runs yet: it ends the loop as soon as it starts.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code]() { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

void MobileRuntime::setKeepAwake(bool keepAwake)
{
    if (keepAwake == m_keepAwake)
        return;
    m_keepAwake = keepAwake;
    emit keepAwakeChanged(keepAwake);
}

void MobileRuntime::setOrientationLocked(bool landscape)
{
    if (landscape == m_orientationLocked)
        return;
    m_orientationLocked = landscape;
    emit orientationLockChanged(landscape);
}

bool MobileRuntime::openUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                            scheme == QLatin1String("market")))
        return false;
    return m_opener->open(url);
}

void MobileRuntime::setUrlOpener(UrlOpener *opener)
{
    if (opener)
        m_opener.reset(opener);
    else
        m_opener = std::make_unique<DesktopUrlOpener>();
}

QString MobileRuntime::applicationVersion() const
{
    return m_versionOverride.isEmpty() ? QStringLiteral(KERLO_APP_VERSION) : m_versionOverride;
}

QString MobileRuntime::clipboardText() const
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void MobileRuntime::setClipboardText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void MobileRuntime::resetForTest()
{
    watchWindow(nullptr);
    m_pending.clear();
    m_active = false;
    m_quitsOnExit = true;
    m_keepAwake = false;
    m_orientationLocked = false;
    m_versionOverride.clear();
    m_opener = std::make_unique<DesktopUrlOpener>();
}
