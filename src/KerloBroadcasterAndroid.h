#pragma once

#include "broadcaster/model/ServerCallbackRoute.h"
#include "platform/ui/ViewTransition.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class BroadcastLookup;
class MobilePopUp;
class NetConnection;
class PhoneHostQuitList;
class UiEvent;
class VersionCheck;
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

    // Broadcast lookup and streaming connection.
    // Heard "login": the participant's broadcast lookup.
    void initializeConnection();
    // The broadcast lookup: a GET of the broadcast API for the launch link's token; its answer
    // fills the configuration record, then the connection opens. No answer in 30 s fails it.
    void decryptToken();
    // Heard "broadcast starts": the host's connection.
    void startBroadcast();
    // Opens the one streaming connection, replacing an earlier one, with this object as the
    // client of the server callbacks.
    void doConnection();
    // The connection's status handler, for the whole run.
    void onNetStatusChanged(const QVariantMap &info);
    // Shows terminateAlert; with exitOnClose every later closing of it ends the run.
    void openTernimateAlert(const QString &message = QString(), bool exitOnClose = true);
    bool broadcasterTerminated() const { return _broadcasterTerminated; }

    // The server callbacks this object serves, by wire name; any other name is ignored.
    QHash<QString, std::function<QVariant(const QVariantList &)>> serverCallbacks();

    // Server callbacks, navigation and termination.
    // The server ended the broadcast (or answered the host's own termination): the connection
    // closes, then a tablet shows the closing alert and a phone exits at once. Runs safely twice.
    void broadcastTerminated();
    // The host's "terminateBroadcast": only a true answer ends the run; a refusal or an error
    // reply leaves the meeting running and says so. A second request while one is awaited is
    // dropped.
    void terminateBroadcast();
    bool awaitingTerminateAnswer() const { return m_terminateAwaited; }
    // The host's quit chooser while one is open (a new one for every request).
    PhoneHostQuitList *quitChooser() const;

    // A fresh unique id that a candidate's stream id is given: 36 characters, upper-case
    // hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by "-".
    static QString candidateSuffix();

signals:
    // The version answer has been handled (an alert may be open now); for tests.
    void versionChecked();
    // The broadcast lookup has ended: the record was filled and the connection opens, or the
    // failure is shown.
    void broadcastLookupFinished(bool ok);

private:
    void needsUpdate();
    void updateApp();
    void onVersionResponseError();
    MobilePopUp *eventAlertBox(const QString &message, std::function<void()> closeHandler);
    // The start events of the login screen; their handlers come with the connection.
    void onLogin(UiEvent &event);
    void onBroadcastStarts(UiEvent &event);

    // Broadcast lookup and streaming connection.
    void onRestfulResponseError();
    // The in-meeting start, on a successful connection.
    void initializeVideoView();

    // Server callbacks, navigation and termination.
    QVariant serveCallback(const QString &name, const QVariantList &args);
    ServerCallbackRoute::Situation callbackSituation() const;
    void forwardCallback(const ServerCallbackRoute::Decision &decision);
    void broadcastTerminateHandler();
    void phoneQuitHandler();
    void phoneQuitPopupChangeHandler(int button);
    void broadcastStatusChangeHandler(int code);
    void terminateRefused();

    ViewNavigator *m_navigator = nullptr;
    MobilePopUp *m_terminateAlert = nullptr;

    bool _broadcasterTerminated = false;
    bool m_terminateAlertExits = false;
    // The current connection has succeeded, so its close ends the meeting.
    bool m_connected = false;
    bool m_meetingListeners = false;
    bool m_terminateAwaited = false;
    QPointer<PhoneHostQuitList> m_quitChooser;
    VersionCheck *m_versionCheck = nullptr;
    BroadcastLookup *m_lookup = nullptr;
};
