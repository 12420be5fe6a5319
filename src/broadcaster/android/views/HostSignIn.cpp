/*
 * Takes a host from typed credentials to a started broadcast. The login answer leads either to the
 * administrator's log-in-as mode or to a new Host and its meeting list. A tap in the list or a
 * join from the information pop-up ends in chooseMeeting, which starts at once or first asks the
 * load balancer for a server. startMeeting writes the shared BroadcasterConfig and only then
 * dispatches the start event at the screen, so listeners can read the settings. m_starting blocks
 * a second start until meetingStartRefused clears it.
 */
#include "broadcaster/android/views/HostSignIn.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/MeetingInfoPopUp.h"
#include "broadcaster/component/MeetingList.h"
#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/event/JoinBroadcastEvent.h"
#include "broadcaster/event/ListDecoratorClickEvent.h"
#include "broadcaster/event/ListIconClickEvent.h"
#include "broadcaster/event/ListLabelClickEvent.h"
#include "broadcaster/model/Host.h"
#include "broadcaster/model/LoadBalancerAnswer.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/HttpRequest.h"
#include "broadcaster/util/JsonConversion.h"
#include "platform/runtime/AppSettings.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"

#include <QJsonDocument>
#include <QUrl>

#include <cmath>

namespace {
// Compared exactly, case included, with the login answer's bcServerUrl; a match means that the
// address must still be looked up for the chosen meeting.
const QString DUMMY_STREAMING_SERVER = QStringLiteral("dummy");

// Decimal text of a JSON number field, as the service wrote it.
QString decimalText(double value)
{
    // JSON has no NaN, so it gets its text here, before the value goes through a JSON conversion.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return JsonConversion::text(QJsonValue(value));
}

// A value from the service that ends a URL path stays one path segment.
QString segment(const QString &value)
{
    // For example "a/b" becomes "a%2Fb"; unencoded, the slash would add a path level.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

// The administrator's name is trimmed and upper-cased once here, and the names compared with it
// are upper-cased too, so a setting of " kb0001 " matches an answer of "Kb0001".
HostSignIn::HostSignIn(QWidget *screen)
    : QObject(screen), m_screen(screen),
      ADMIN_USER_NAME(AppSettings::value(QStringLiteral("accounts/adminUserName"), QStringLiteral("KB0001"))
                          .toString()
                          .trimmed()
                          .toUpper())
{
}

// The answer callbacks capture this object, so requests that still run are aborted with it.
HostSignIn::~HostSignIn()
{
    if (m_login)
        m_login->abort();
    if (getStreamingServer)
        getStreamingServer->abort();
}

QString HostSignIn::failureText(const QByteArray &body)
{
    HttpAnswer answer;
    answer.body = body;
    return answer.failureText(FAILURE_TEXT_LIMIT);
}

// Posts a JSON object with name and password, or the bare name to the "/user" address below the
// same URL. Both answers come back through loginAnswered, which passes needPassword on to the
// signals.
void HostSignIn::autenticateUser(const QString &name, const QString &password, bool needPassword)
{
    BroadcasterConfig *config = ApplicationCache::configuration();
    QNetworkRequest request(
        QUrl(config->authenticateUrl + (needPassword ? QString() : QStringLiteral("/user"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QByteArray body;
    if (needPassword) {
        body =
            QJsonDocument(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("password"), password}})
                .toJson(QJsonDocument::Compact);
    } else {
        // The bare account name; the administrator's own token shows the service who asks.
        body = name.toUtf8();
        if (!m_adminToken.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + m_adminToken.toUtf8());
    }
    _authenticationFailed = false;
    // One sign-in at a time: the older request is aborted before m_login is overwritten and it can
    // no longer be reached.
    if (m_login)
        m_login->abort();
    HttpRequest::Options options;
    options.accepts = SignInAnswer::accepts;
    options.maxBody = SignInAnswer::MAX_ANSWER;
    m_login = HttpRequest::post(request, body, options, this, [this, needPassword](const HttpAnswer &answer) {
        // Cleared before the answer is handled, so a sign-in started from there finds no finished
        // request to abort.
        m_login = nullptr;
        loginAnswered(answer, needPassword);
    });
}

void HostSignIn::responseStatusHandler(const HttpAnswer &answer)
{
    // Only the final answer counts: a redirect on the way marks nothing.
    _authenticationFailed = answer.hasStatus() && !answer.accepted;
}

// Sorts the answer three ways: a refusal becomes a message, the administrator's name opens the
// log-in-as mode, and another name is taken as a host. The server addresses and the attendee limit
// change only in the last case.
void HostSignIn::loginAnswered(const HttpAnswer &answer, bool needPassword)
{
    responseStatusHandler(answer);
    const SignInAnswer read = SignInAnswer::read(answer);
    _authenticationFailed = false;
    if (read.outcome != SignInAnswer::Accepted) {
        alertBox(read.message);
        return;
    }
    const QJsonObject &response = read.response;
    const QString name = JsonConversion::text(response.value(QStringLiteral("name")));
    // An empty administrator name switches the mode off; otherwise it would match an answer whose
    // name is empty.
    if (!ADMIN_USER_NAME.isEmpty() && name.toUpper() == ADMIN_USER_NAME) {
        adminLogined(needPassword, JsonConversion::text(response.value(QStringLiteral("token"))));
        return;
    }

    BroadcasterConfig *config = ApplicationCache::configuration();
    m_loginStreamingUrl = JsonConversion::text(response.value(QStringLiteral("bcServerUrl")));
    config->kerloStreamingUrl = m_loginStreamingUrl;
    config->attendeeLimit = JsonConversion::wholeNumber(response.value(QStringLiteral("bcAudienceLimit")));
    const QString voUrl = JsonConversion::text(response.value(QStringLiteral("voUrl")));
    // startMeeting appends paths such as "api/assets/" directly, so the address must end in a
    // slash. An empty voUrl keeps the configured address.
    if (!voUrl.isEmpty())
        config->voEndPointUrl = voUrl.endsWith(QLatin1Char('/')) ? voUrl : voUrl + QLatin1Char('/');
    processLoginResponseObject(response);
    emit signedIn(needPassword);
}

void HostSignIn::onLoginResponseError()
{
    alertBox(QStringLiteral("Cannot login!"));
}

void HostSignIn::adminLogined(bool withPassword, const QString &adminToken)
{
    // Stored before the signal, so a log-in-as sent by a listener already carries the token.
    m_adminToken = adminToken;
    emit adminModeEntered(withPassword);
}

bool HostSignIn::handleAdminLogin(const QString &name)
{
    // The administrator cannot log in as himself. False tells the caller that no answer will come,
    // so it must end its busy state itself.
    if (name.toUpper() == ADMIN_USER_NAME)
        return false;
    ApplicationCache::configuration()->setUserType(AppConstants::ROLE_TYPE_HOST);
    autenticateUser(name, QString(), false);
    return true;
}

// Replaces the application's host. The new one is set before the old one is released, and
// deleteLater keeps the old one alive until control returns to the event loop. Only a host owned
// by this screen is released here.
void HostSignIn::processLoginResponseObject(const QJsonObject &response)
{
    Host *previous = ApplicationCache::host();
    Host *host = Host::fromLoginResponse(response, m_screen);
    ApplicationCache::setHost(host);
    if (previous && previous->parent() == m_screen)
        previous->deleteLater();

    // Without a meeting list there is nothing to start, so the application ends when this message
    // closes.
    if (!host->meetingList()) {
        alertBox(QStringLiteral("Please add at least one broadcast!"), true);
        return;
    }
    auto *list = new MeetingListPopUp(m_screen, host);
    _meetingList = list;
    // A tap on the decorator or on the label chooses the meeting; a tap on the icon only shows its
    // information.
    EventDispatcher::addEventListener(
        list, ListDecoratorClickEvent::LIST_DECORATOR_CLICKED, [this](UiEvent &e) { proceedHandler(e); }, 0,
        this);
    EventDispatcher::addEventListener(
        list, ListLabelClickEvent::LIST_LABEL_CLICKED, [this](UiEvent &e) { proceedHandler(e); }, 0, this);
    EventDispatcher::addEventListener(
        list, ListIconClickEvent::LIST_ICON_CLICKED, [this](UiEvent &e) { infoHandler(e); }, 0, this);
    AppUtil::center(list, m_screen, 1, 1);
    list->open(m_screen, true);
}

void HostSignIn::proceedHandler(UiEvent &)
{
    Host *host = ApplicationCache::host();
    if (!_meetingList || !host || !host->meetingList())
        return;
    const int index = _meetingList->meetingListPopup->selectedIndex();
    // The pop-up's selection and the host's list are separate objects, so the index is checked
    // against the list before it is used.
    if (index < 0 || index >= host->meetingList()->size())
        return;
    chooseMeeting(host->meetingList()->at(index));
}

void HostSignIn::infoHandler(UiEvent &)
{
    Host *host = ApplicationCache::host();
    if (!_meetingList || !host || !host->meetingList())
        return;
    const int index = _meetingList->meetingListPopup->selectedIndex();
    if (index < 0 || index >= host->meetingList()->size())
        return;
    auto *info = new MeetingInfoPopUp(m_screen);
    AppUtil::center(info, m_screen, 1, 1);
    info->open(m_screen, true);
    info->setMeeting(host->meetingList()->at(index));
    EventDispatcher::addEventListener(
        info, JoinBroadcastEvent::JOIN_BROADCAST, [this](UiEvent &e) { joinBroadcastHandler(e); }, 0, this);
    // A tap on the icon makes a new pop-up, which frees itself once closed.
    connect(info, &PopUpContainer::closed, info, &QObject::deleteLater);
}

void HostSignIn::joinBroadcastHandler(UiEvent &event)
{
    // The cast relies on this handler being registered for JOIN_BROADCAST alone.
    chooseMeeting(static_cast<JoinBroadcastEvent &>(event).meeting);
}

void HostSignIn::chooseMeeting(const Meeting &meeting)
{
    if (m_starting)
        return; // one start at a time
    // Kept as a copy, because the load balancer answers later, when the meeting passed in may be
    // gone.
    _meeting = meeting;
    if (m_loginStreamingUrl == DUMMY_STREAMING_SERVER)
        retrieveMeetingServer();
    else
        startMeeting(meeting);
}

void HostSignIn::retrieveMeetingServer()
{
    Host *host = ApplicationCache::host();
    // A newer choice replaces the lookup that still runs.
    if (getStreamingServer)
        getStreamingServer->abort();
    // User id 7 and scope "a b" append "7/a%20b" to the load balancer's address.
    const QString url = ApplicationCache::configuration()->loadBalancerUrl + decimalText(host->userId) +
                        QLatin1Char('/') + segment(_meeting->broadcastScopeId);
    HttpRequest::Options options;
    options.maxBody = LoadBalancerAnswer::MAX_ANSWER;
    getStreamingServer =
        HttpRequest::get(QNetworkRequest(QUrl(url)), options, this, [this](const HttpAnswer &a) {
            getStreamingServer = nullptr;
            // An outcome other than Fault or Server ends here, with neither a message nor a start.
            const LoadBalancerAnswer answer = LoadBalancerAnswer::read(a);
            if (answer.outcome == LoadBalancerAnswer::Fault)
                getStreamingServerFault();
            else if (answer.outcome == LoadBalancerAnswer::Server)
                getStreamingServerResult(answer.server);
        });
}

void HostSignIn::getStreamingServerResult(const QString &server)
{
    if (m_starting || !_meeting)
        return;
    // Only the configuration gets the real server. m_loginStreamingUrl stays "dummy", so a later
    // choice asks the load balancer again.
    ApplicationCache::configuration()->kerloStreamingUrl = server;
    startMeeting(*_meeting);
}

void HostSignIn::getStreamingServerFault()
{
    // Once a start is under way the failed lookup no longer matters.
    if (!m_starting)
        alertBox(QStringLiteral("Cannot decide streaming server!"));
}

void HostSignIn::startMeeting(const Meeting &meeting)
{
    if (m_starting)
        return;
    // Set before the event goes out, so a choice made while listeners run cannot start a second
    // time.
    m_starting = true;
    BroadcasterConfig *config = ApplicationCache::configuration();
    Host *host = ApplicationCache::host();
    const QString vo = config->voEndPointUrl;
    const QString hostToken = segment(meeting.hostToken);
    // Saved at the first start only. With base "s", meetings 42 and then 43 give "s42" and "s43";
    // appending to the current value would give "s4243".
    if (!m_baseStreamId)
        m_baseStreamId = config->userStreamid;

    config->scopeName = meeting.broadcastScopeId;
    config->setAllowPublicAttendeeList(meeting.isAttendeeListAllowed);
    config->setAllowPublicChats(meeting.isPublicChatAllowed);
    config->userName = host ? host->userName : QString();
    config->userStreamid = *m_baseStreamId + decimalText(meeting.broadcastId);
    config->broadcastTitle = meeting.title;
    config->assetUrl = vo + QStringLiteral("api/assets/") + hostToken;
    config->updatePropertyUrl = vo + QStringLiteral("API/Broadcast/") + hostToken + QLatin1Char('/');
    config->setCurrentCandidateToken(meeting.candidateToken);
    config->setCurrentAudienceToken(meeting.audienceToken);
    // The streaming server checks this session to grant the host's role.
    config->broadcastSessionUrl = vo + QStringLiteral("API/session/") + hostToken;

    // The list is locked before the dispatch: a listener that refuses at once calls
    // meetingStartRefused, and its unlocking must come last.
    setListStarting(true);
    BroadcastStartEvent event;
    EventDispatcher::dispatchEvent(m_screen, event);
}

void HostSignIn::meetingStartRefused()
{
    m_starting = false;
    setListStarting(false);
}

void HostSignIn::setListStarting(bool starting)
{
    if (!_meetingList)
        return;
    _meetingList->meetingListPopup->setEnabled(!starting);
    _meetingList->bi->setVisible(starting);
}

void HostSignIn::cleanupMeetingList()
{
    if (!_meetingList)
        return;
    MeetingListPopUp *list = _meetingList;
    // Forgotten before it closes, so a refusal or a tap arriving meanwhile finds no list and does
    // nothing.
    _meetingList = nullptr;
    EventDispatcher::removeAllEventListeners(list);
    // Connected before close(), so the signal is caught even if it comes during that call.
    connect(list, &PopUpContainer::closed, list, &QObject::deleteLater);
    list->close();
}

void HostSignIn::alertBox(const QString &message, bool exitOnClose)
{
    emit alert(message, exitOnClose);
}
