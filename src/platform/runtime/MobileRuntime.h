#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>

class QWidget;
class UrlOpener;

// The mobile application runtime on a desktop: the emulated screen, invocations (launch links),
// activate and deactivate, exit, keep-awake, orientation lock, opening URLs, the installed version
// and the clipboard.
//
// Invocations: postInvocation() queues one; it is delivered through invoked() from the event loop,
// and held until something listens. main posts the first from the command line:
//     MobileRuntime::instance()->postInvocation(CommandLine::current().invocationArguments());
// later ones come from a second start through LaunchChannel.
//
// Activation follows the watched window: hidden or minimised deactivates, shown again activates.
// Focus changes are ignored, so two windows side by side never suspend each other.
class MobileRuntime : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool keepAwake READ keepAwake WRITE setKeepAwake NOTIFY keepAwakeChanged)
public:
    static MobileRuntime *instance();

    // The emulated screen (DeviceProfile::current()).
    int screenWidth() const;
    int screenHeight() const;
    int screenDpi() const;

    void postInvocation(const QStringList &arguments);

    void watchWindow(QWidget *window);
    bool isActive() const { return m_active; }
    void simulateActivate() { setActive(true); }
    void simulateDeactivate() { setActive(false); }

    // Emits exitRequested(code), then ends the event loop with the code (unless turned off for tests).
    void exit(int code = 0);
    void setQuitsOnExit(bool quits) { m_quitsOnExit = quits; }

    // A recorded wish on desktops, where nothing dims the screen.
    void setKeepAwake(bool keepAwake);
    bool keepAwake() const { return m_keepAwake; }

    // true fixes the app to landscape, false releases it; recorded only.
    void setOrientationLocked(bool landscape);
    bool orientationLocked() const { return m_orientationLocked; }

    // Opens http(s) pages and store links ("market:"); other schemes are refused, since links come
    // from other people. Returns whether the opener took it.
    bool openUrl(const QUrl &url);
    // Takes ownership; nullptr restores the desktop's browser.
    void setUrlOpener(UrlOpener *opener);
    UrlOpener *urlOpener() const { return m_opener.get(); }

    QString applicationVersion() const;
    void setApplicationVersionForTest(const QString &version) { m_versionOverride = version; }

    QString clipboardText() const;
    void setClipboardText(const QString &text);

    // Back to a fresh runtime: inactive, nothing recorded, nothing queued, the desktop opener.
    void resetForTest();

signals:
    void invoked(const QStringList &arguments);
    void activated();
    void deactivated();
    void exitRequested(int code);
    void keepAwakeChanged(bool keepAwake);
    void orientationLockChanged(bool locked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;

private:
    MobileRuntime();
    ~MobileRuntime() override;
    void setActive(bool active);
    void scheduleDelivery();
    void deliverInvocations();

    std::unique_ptr<UrlOpener> m_opener;
    QList<QStringList> m_pending;
    bool m_deliveryScheduled = false;
    QPointer<QWidget> m_window;
    bool m_active = false;
    bool m_quitsOnExit = true;
    bool m_keepAwake = false;
    bool m_orientationLocked = false;
    QString m_versionOverride;
};
