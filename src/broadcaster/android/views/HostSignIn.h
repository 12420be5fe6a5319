#pragma once

#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/model/Meeting.h"
#include "broadcaster/model/SignInAnswer.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class HttpRequest;
class JoinBroadcastEvent;
class UiEvent;
struct HttpAnswer;

// The host's road from the login screen: sign-in or log-in-as at the login API, the administrator
// mode, the meeting list, the meeting choice with the load-balancer lookup, and the meeting
// start that raises "broadcast starts" at the screen. The screen hands it the typed texts and
// hears the outcomes; the list and information pop-ups open over the screen.
class HostSignIn : public QObject
{
    Q_OBJECT
public:
    // Longest failure text of the login API that a message shows.
    static constexpr int FAILURE_TEXT_LIMIT = SignInAnswer::FAILURE_TEXT_LIMIT;

    explicit HostSignIn(QWidget *screen);
    ~HostSignIn() override;

    // Sign-in with the typed user name and password, or (needPassword false) the log-in-as of
    // the signed-in administrator for the account name, the password then unused.
    void autenticateUser(const QString &name, const QString &password, bool needPassword = true);
    // The join in the administrator's form, with the typed (and checked) account name. False when
    // nothing was sent: the administrator's own name.
    bool handleAdminLogin(const QString &name);
    // The host's connection has been made: the meeting list closes and is forgotten.
    void cleanupMeetingList();
    // The streaming server refused the host: the list is usable again for another start.
    void meetingStartRefused();

    MeetingListPopUp *meetingListPopUp() const { return _meetingList; }
    const std::optional<Meeting> &chosenMeeting() const { return _meeting; }
    bool isStarting() const { return m_starting; }
    QString adminUserName() const { return ADMIN_USER_NAME; }

    // The body of a refused sign-in as a message: plain text of at most FAILURE_TEXT_LIMIT units,
    // never cut inside a surrogate pair; nothing for a body that reads as JSON.
    static QString failureText(const QByteArray &body);

signals:
    // A message for the screen, which is usable again; with exitOnClose the app ends when it closes.
    void alert(const QString &message, bool exitOnClose);
    // The login response named the administrator: the screen shows the log-in-as form.
    void adminModeEntered(bool withPassword);
    // A host's login response was taken (its list, or its "no meetings" message, is showing).
    void signedIn(bool withPassword);

private:
    void responseStatusHandler(const HttpAnswer &answer);
    void onLoginResponseError();
    void loginAnswered(const HttpAnswer &answer, bool needPassword);
    void adminLogined(bool withPassword, const QString &adminToken);
    void processLoginResponseObject(const QJsonObject &response);
    void proceedHandler(UiEvent &event);
    void infoHandler(UiEvent &event);
    void joinBroadcastHandler(UiEvent &event);
    void chooseMeeting(const Meeting &meeting);
    void retrieveMeetingServer();
    void getStreamingServerResult(const QString &server);
    void getStreamingServerFault();
    void startMeeting(const Meeting &meeting);
    void alertBox(const QString &message, bool exitOnClose = false);
    void setListStarting(bool starting);

    QWidget *m_screen;
    const QString ADMIN_USER_NAME;
    bool _authenticationFailed = false;
    QPointer<MeetingListPopUp> _meetingList;
    std::optional<Meeting> _meeting;
    QPointer<HttpRequest> m_login;
    QPointer<HttpRequest> getStreamingServer;
    // The signed-in administrator's login token, kept in memory only for the log-in-as.
    QString m_adminToken;
    // The streaming server that the login answer named ("dummy" asks the load balancer).
    QString m_loginStreamingUrl;
    // The stream id that the meeting's broadcast id is appended to, as it stood before any start.
    std::optional<QString> m_baseStreamId;
    bool m_starting = false;
};
