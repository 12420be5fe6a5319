#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

// The one configuration record of the run. Plain fields are public; the observable ones
// go through setters that announce the change by name with the old and new value.
// Endpoint defaults come from the "[endpoints]" section of the settings (keys are the
// field names) over built-in defaults that point at a local setup on loopback.
class BroadcasterConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(int height MEMBER height)
    Q_PROPERTY(QString authenticateUrl MEMBER authenticateUrl)
    Q_PROPERTY(QString minimumAPKVersionUrl MEMBER minimumAPKVersionUrl)
    Q_PROPERTY(QString loadBalancerUrl MEMBER loadBalancerUrl)
    Q_PROPERTY(QString kerloStreamingUrl MEMBER kerloStreamingUrl)
    Q_PROPERTY(QString APIUrl MEMBER APIUrl)
    Q_PROPERTY(QString meetingEndedUrl MEMBER meetingEndedUrl)
    Q_PROPERTY(QString invitationUrl MEMBER invitationUrl)
    Q_PROPERTY(QString departUrl MEMBER departUrl)
    Q_PROPERTY(QString assetUrl MEMBER assetUrl)
    Q_PROPERTY(QString meetingListUrl MEMBER meetingListUrl)
    Q_PROPERTY(QString updatePropertyUrl MEMBER updatePropertyUrl)
    Q_PROPERTY(QString broadcastSessionUrl MEMBER broadcastSessionUrl)
    Q_PROPERTY(QString broadcastTitle MEMBER broadcastTitle)
    Q_PROPERTY(QString userStreamid MEMBER userStreamid)
    Q_PROPERTY(QString scopeName MEMBER scopeName)
    Q_PROPERTY(
        bool allowPublicChats READ allowPublicChats WRITE setAllowPublicChats NOTIFY allowPublicChatsChanged)
    Q_PROPERTY(bool chatBlocked MEMBER chatBlocked)
    Q_PROPERTY(bool allowPublicAttendeeList READ allowPublicAttendeeList WRITE setAllowPublicAttendeeList
                   NOTIFY allowPublicAttendeeListChanged)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(int userType READ userType WRITE setUserType NOTIFY userTypeChanged)
    Q_PROPERTY(QString advStreamName MEMBER advStreamName)
    Q_PROPERTY(int attendeeLimit MEMBER attendeeLimit)
    Q_PROPERTY(QString deviceType READ deviceType WRITE setDeviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(bool firstTimeDisplayed READ firstTimeDisplayed WRITE setFirstTimeDisplayed NOTIFY
                   firstTimeDisplayedChanged)
    Q_PROPERTY(bool scrollingChatMsgEnabled READ scrollingChatMsgEnabled WRITE setScrollingChatMsgEnabled
                   NOTIFY scrollingChatMsgEnabledChanged)
    Q_PROPERTY(QString token MEMBER token)
    Q_PROPERTY(QString voEndPointUrl MEMBER voEndPointUrl)
    Q_PROPERTY(QDateTime broadcastStartTime MEMBER broadcastStartTime)
    Q_PROPERTY(QString developmentAPIUrl MEMBER developmentAPIUrl)
    Q_PROPERTY(QString qaAPIUrl MEMBER qaAPIUrl)
    Q_PROPERTY(QString productionAPIUrl MEMBER productionAPIUrl)
    Q_PROPERTY(QString storeUrl MEMBER storeUrl)
    Q_PROPERTY(QString packageId MEMBER packageId)
    Q_PROPERTY(QString camStreamName READ camStreamName)
    Q_PROPERTY(QString currentCandidateInviteUrl READ currentCandidateInviteUrl)
    Q_PROPERTY(QString currentAudienceInviteUrl READ currentAudienceInviteUrl)

public:
    explicit BroadcasterConfig(QObject *parent = nullptr);

    // The built-in default broadcast token, used when the settings name none.
    static const QString DEFAULT_TOKEN;

    int width = 1280;
    int height = 960;
    QString authenticateUrl;
    QString minimumAPKVersionUrl;
    QString loadBalancerUrl;
    QString kerloStreamingUrl;
    QString APIUrl;
    QString meetingEndedUrl;
    QString invitationUrl;
    QString departUrl;
    QString assetUrl;
    QString meetingListUrl;
    QString updatePropertyUrl;
    QString broadcastSessionUrl;
    QString broadcastTitle = QStringLiteral("Broadcaster");
    QString userStreamid = QStringLiteral("mobile_user_stream_id");
    QString scopeName = QStringLiteral("Office_5");
    bool chatBlocked = false;
    QString userName = QStringLiteral("Host");
    QString advStreamName = QStringLiteral("kerlo.flv");
    int attendeeLimit = 500;
    QString token;
    QString voEndPointUrl;
    QDateTime broadcastStartTime;

    // Broadcast API bases of the three web service environments that a launch link chooses
    // from, and the store page of the app ("storeUrl" followed by "packageId").
    QString developmentAPIUrl;
    QString qaAPIUrl;
    QString productionAPIUrl;
    QString storeUrl;
    QString packageId;

    bool allowPublicChats() const { return m_allowPublicChats; }
    void setAllowPublicChats(bool value);
    bool allowPublicAttendeeList() const { return m_allowPublicAttendeeList; }
    void setAllowPublicAttendeeList(bool value);
    int userType() const { return m_userType; }
    void setUserType(int value);
    QString deviceType() const { return m_deviceType; }
    void setDeviceType(const QString &value);
    bool firstTimeDisplayed() const { return m_firstTimeDisplayed; }
    void setFirstTimeDisplayed(bool value);
    bool scrollingChatMsgEnabled() const { return m_scrollingChatMsgEnabled; }
    void setScrollingChatMsgEnabled(bool value);

    // Scope name, "_", user stream id: the name under which this client publishes its camera.
    QString camStreamName() const;

    // Each stores the invite prefix of this moment ("voEndPointUrl" followed by
    // "broadcasts/broadcast.aspx?token=") followed by the token.
    void setCurrentCandidateToken(const QString &token);
    void setCurrentAudienceToken(const QString &token);
    QString currentCandidateInviteUrl() const { return _currentCandidateInviteUrl; }
    QString currentAudienceInviteUrl() const { return _currentAudienceInviteUrl; }

signals:
    void allowPublicChatsChanged(bool value);
    void allowPublicAttendeeListChanged(bool value);
    void userTypeChanged(int value);
    void deviceTypeChanged(const QString &value);
    void firstTimeDisplayedChanged(bool value);
    void scrollingChatMsgEnabledChanged(bool value);
    // Every change of an observable field, by field name.
    void propertyChange(const QString &name, const QVariant &oldValue, const QVariant &newValue);

private:
    // Stores an observable field and announces a real change on its own signal and on propertyChange.
    template <typename T, typename Notify>
    void change(T &field, const T &value, const char *name, Notify notify)
    {
        if (value == field)
            return;
        const T old = field;
        field = value;
        emit(this->*notify)(value);
        emit propertyChange(QString::fromLatin1(name), QVariant::fromValue(old), QVariant::fromValue(value));
    }

    bool m_allowPublicChats = true;
    bool m_allowPublicAttendeeList = true;
    int m_userType = 3;
    QString m_deviceType = QStringLiteral("phone");
    bool m_firstTimeDisplayed = true;
    bool m_scrollingChatMsgEnabled = true;
    QString _currentCandidateInviteUrl;
    QString _currentAudienceInviteUrl;
};
