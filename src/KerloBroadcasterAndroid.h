#pragma once

#include "platform/ui/ViewTransition.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class MobilePopUp;
class UiEvent;
class ViewNavigator;

// The application object and the app's main window: one view stack whose first view is the
// login screen, the start-up steps and the one alert for connection and termination messages.
// Construction runs preInit(), makes the first view, then init().
class KerloBroadcasterAndroid : public QWidget
{
    Q_OBJECT
public:
    explicit KerloBroadcasterAndroid(QWidget *parent = nullptr);
    ~KerloBroadcasterAndroid() override;

    ViewNavigator *navigator() const { return m_navigator; }
    MobilePopUp *terminateAlert() const { return m_terminateAlert; }

    // The transitions with which the phone side screens are popped.
    ViewTransition slideLeft = SlideLeft;
    ViewTransition slideRight = SlideRight;

    // Configuration record, launch invocations, keep-awake, device class, version check.
    void preInit();
    // A launch invocation: its first argument is the launch link.
    void onInvokeEvent(const QStringList &arguments);
    // Sets the device class and the scale factor from the emulated screen.
    void checkDeviceType();
    // Asks the minimum-version API; an older app is told to update.
    void checkApkVersion();
    // First-run marker and the listeners of the login screen's start events.
    void init();

    // "1.2.3" as its numbers; none for text that is no version of up to three whole numbers.
    static std::optional<QList<int>> parseVersion(const QString &text);
    // Number by number, a missing number counting as 0.
    static bool isVersionLower(const QList<int> &installed, const QList<int> &minimum);

signals:
    // The version answer has been handled (an alert may be open now); for tests.
    void versionChecked();

private:
    void needsUpdate();
    void updateApp();
    void onVersionResponseError();
    MobilePopUp *eventAlertBox(const QString &message, std::function<void()> closeHandler);
    // The start events of the login screen; their handlers come with the connection.
    void onLogin(UiEvent &event);
    void onBroadcastStarts(UiEvent &event);

    ViewNavigator *m_navigator = nullptr;
    MobilePopUp *m_terminateAlert = nullptr;
};
