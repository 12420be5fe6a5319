#pragma once

#include "broadcaster/model/ChatHistory.h"

#include <QObject>
#include <QString>
#include <QVariant>

class AttendeeCollection;
class BroadcasterConfig;
class Host;
class LocalStore;
class NetConnection;
class SharedObject;

// The application-wide state: static fields that every component reads and writes
// directly. The observable ones change through setters and are announced on notifier().
class ApplicationCache : public QObject
{
    Q_OBJECT
public:
    static inline const QString VIDEO_STATE_LSCAPE = QStringLiteral("lscape");
    static inline const QString VIDEO_STATE_NORMAL = QStringLiteral("normal");
    static inline const QString LAUNCH_LINK_DEFAULT = QStringLiteral("empty launch link url");

    // The streaming connection, opened by the application object.
    static inline NetConnection *connection = nullptr;
    // The chat history of the whole run (a Queue holding one record per chat id).
    static inline ChatHistory chatHistory;
    // VIDEO_STATE_NORMAL for the whole run: nothing changes it.
    static inline QString videoState = VIDEO_STATE_NORMAL;
    static inline bool isBCOn = false;
    static inline bool isMicEnabled = true;
    static inline bool switchCamera = false;
    // The app's one subscription to the attendee shared object, kept by the attendee list.
    static inline SharedObject *soAttendees = nullptr;
    // The application-wide attendee collection, filled by the attendee list; made by attendees().
    static inline AttendeeCollection *attendeeList = nullptr;
    static AttendeeCollection *attendees();

    // The configuration record; the holder owns it.
    static BroadcasterConfig *configuration() { return s_configuration; }
    static void setConfiguration(BroadcasterConfig *configuration);

    // The local store of this instance, made on first use.
    static LocalStore *persistenceManager();

    static Host *host() { return s_host; }
    static void setHost(Host *host);

    static double scaleFactor() { return s_scaleFactor; }
    static void setScaleFactor(double scaleFactor);

    static QString launchLinkUrl() { return s_launchLinkUrl; }
    // Stores a launch link and points the configuration's broadcast API address at its token.
    static void setLaunchLinkUrl(const QString &link);

    // The streaming base followed directly by the scope name; null without a configuration.
    static QString rtmpUrl();

    // The one object on which the observable fields announce their changes.
    static ApplicationCache *notifier();

    // Puts every field back to its start value (the configuration and store are dropped).
    static void resetForTest();

signals:
    void propertyChange(const QString &name, const QVariant &oldValue, const QVariant &newValue);
    void configurationChanged();
    void hostChanged();
    void scaleFactorChanged(double scaleFactor);
    void launchLinkUrlChanged(const QString &link);

private:
    ApplicationCache() = default;

    static inline BroadcasterConfig *s_configuration = nullptr;
    static inline LocalStore *s_persistenceManager = nullptr;
    static inline Host *s_host = nullptr;
    static inline double s_scaleFactor = 1;
    static inline QString s_launchLinkUrl = LAUNCH_LINK_DEFAULT;
};
