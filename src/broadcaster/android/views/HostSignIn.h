#pragma once

#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/model/Meeting.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class LoginView;
class JoinBroadcastEvent;
class QNetworkReply;
class UiEvent;

// The host's road on the login screen: sign-in or log-in-as at the login API, the administrator
// mode, the meeting list, the meeting choice with the load-balancer lookup, and the meeting
// start that raises "broadcast starts". The login screen owns one and forwards to it.
class HostSignIn : public QObject
{
    Q_OBJECT
public:
    // Longest failure text of the login API that a message shows.
    static constexpr int FAILURE_TEXT_LIMIT = 300;

    explicit HostSignIn(LoginView *view);
    ~HostSignIn() override;

    // Sign-in with the typed user name and password, or (needPassword false) the log-in-as of
    // the signed-in administrator for the account named in the first field.
    void autenticateUser(bool needPassword = true);
    // The join in the administrator's form.
    void handleAdminLogin();
    // The host's connection has been made: the meeting list closes and is forgotten.
    void cleanupMeetingList();
    // The streaming server refused the host: the list is usable again for another start.
    void meetingStartRefused();

    MeetingListPopUp *meetingListPopUp() const { return _meetingList; }
    const std::optional<Meeting> &chosenMeeting() const { return _meeting; }
    bool isStarting() const { return m_starting; }
    QString adminUserName() const { return ADMIN_USER_NAME; }

    // The body of a refused sign-in as a message: plain text of at most FAILURE_TEXT_LIMIT units,
    // never cut inside a surrogate pair.
    static QString failureText(const QByteArray &body);

private:
    void responseStatusHandler(QNetworkReply *reply);
    void onLoginResponseError();
    void loginAnswered(QNetworkReply *reply, bool needPassword);
    void adminLogined(bool withPassword, const QString &adminToken);
    void processLoginResponseObject(const QJsonObject &response);
    void proceedHandler(UiEvent &event);
    void infoHandler(UiEvent &event);
    void joinBroadcastHandler(UiEvent &event);
    void chooseMeeting(const Meeting &meeting);
    void retrieveMeetingServer();
    void getStreamingServerResult(const QByteArray &body);
    void getStreamingServerFault();
    void startMeeting(const Meeting &meeting);
    void alertBox(const QString &message, bool exitOnClose = false);
    void setListStarting(bool starting);

    LoginView *m_view;
    const QString ADMIN_USER_NAME;
    bool _authenticationFailed = false;
    QPointer<MeetingListPopUp> _meetingList;
    std::optional<Meeting> _meeting;
    QPointer<QNetworkReply> m_login;
    QPointer<QNetworkReply> getStreamingServer;
    // The signed-in administrator's login token, kept in memory only for the log-in-as.
    QString m_adminToken;
    // The streaming server that the login answer named ("dummy" asks the load balancer).
    QString m_loginStreamingUrl;
    // The stream id that the meeting's broadcast id is appended to, as it stood before any start.
    std::optional<QString> m_baseStreamId;
    bool m_starting = false;
};
