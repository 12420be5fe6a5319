#include "broadcaster/android/views/HostSignIn.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/LoginView.h"
#include "broadcaster/component/MeetingInfoPopUp.h"
#include "broadcaster/component/MeetingList.h"
#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/event/BroadcastStartEvent.h"
#include "broadcaster/event/JoinBroadcastEvent.h"
#include "broadcaster/event/ListDecoratorClickEvent.h"
#include "broadcaster/event/ListIconClickEvent.h"
#include "broadcaster/event/ListLabelClickEvent.h"
#include "broadcaster/model/Host.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/JsonConversion.h"
#include "platform/runtime/AppSettings.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/StringValidator.h"
#include "platform/ui/TextInput.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <cmath>

namespace {
const QString DUMMY_STREAMING_SERVER = QStringLiteral("dummy");

// Decimal text of a JSON number field, as the service wrote it.
QString decimalText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return JsonConversion::text(QJsonValue(value));
}

// A value from the service that ends a URL path stays one path segment.
QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

int statusOf(QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() ? status.toInt() : 0;
}
} // namespace

HostSignIn::HostSignIn(LoginView *view)
    : QObject(view), m_view(view),
      ADMIN_USER_NAME(AppSettings::value(QStringLiteral("accounts/adminUserName"), QStringLiteral("KB0001"))
                          .toString()
                          .trimmed()
                          .toUpper())
{
}

HostSignIn::~HostSignIn()
{
    if (m_login)
        m_login->abort();
    if (getStreamingServer)
        getStreamingServer->abort();
}

QString HostSignIn::failureText(const QByteArray &body)
{
    QString text = QString::fromUtf8(body);
    if (text.size() > FAILURE_TEXT_LIMIT) {
        int cut = FAILURE_TEXT_LIMIT;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
    }
    return text;
}

void HostSignIn::autenticateUser(bool needPassword)
{
    BroadcasterConfig *config = ApplicationCache::configuration();
    const QString name = m_view->inviteLinkOrUser->text();
    QNetworkRequest request(
        QUrl(config->authenticateUrl + (needPassword ? QString() : QStringLiteral("/user"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QByteArray body;
    if (needPassword) {
        body = QJsonDocument(QJsonObject{{QStringLiteral("name"), name},
                                         {QStringLiteral("password"), m_view->userNameOrPassword->text()}})
                   .toJson(QJsonDocument::Compact);
    } else {
        // The bare account name; the administrator's own token shows the service who asks.
        body = name.toUtf8();
        if (!m_adminToken.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + m_adminToken.toUtf8());
    }
    _authenticationFailed = false;
    if (m_login) {
        m_login->disconnect(this);
        m_login->abort();
    }
    QNetworkReply *reply = AppUtil::network()->post(request, body);
    m_login = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { responseStatusHandler(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, needPassword] {
        reply->deleteLater();
        if (reply != m_login)
            return;
        m_login = nullptr;
        loginAnswered(reply, needPassword);
    });
}

void HostSignIn::responseStatusHandler(QNetworkReply *reply)
{
    const int status = statusOf(reply);
    if (status != 0 && status != 200 && status != 202)
        _authenticationFailed = true;
}

void HostSignIn::loginAnswered(QNetworkReply *reply, bool needPassword)
{
    responseStatusHandler(reply);
    if (statusOf(reply) == 0) {
        onLoginResponseError();
        return;
    }
    const QByteArray body = reply->readAll();
    if (_authenticationFailed) {
        _authenticationFailed = false;
        const QString text = failureText(body);
        alertBox(text.trimmed().isEmpty() ? QStringLiteral("Cannot login!") : text);
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject()) {
        onLoginResponseError();
        return;
    }
    const QJsonObject response = doc.object();
    const QString name = JsonConversion::text(response.value(QStringLiteral("name")));
    if (!ADMIN_USER_NAME.isEmpty() && name.toUpper() == ADMIN_USER_NAME) {
        adminLogined(needPassword, JsonConversion::text(response.value(QStringLiteral("token"))));
        return;
    }

    BroadcasterConfig *config = ApplicationCache::configuration();
    m_loginStreamingUrl = JsonConversion::text(response.value(QStringLiteral("bcServerUrl")));
    config->kerloStreamingUrl = m_loginStreamingUrl;
    config->attendeeLimit = JsonConversion::wholeNumber(response.value(QStringLiteral("bcAudienceLimit")));
    const QString voUrl = JsonConversion::text(response.value(QStringLiteral("voUrl")));
    if (!voUrl.isEmpty())
        config->voEndPointUrl = voUrl.endsWith(QLatin1Char('/')) ? voUrl : voUrl + QLatin1Char('/');
    processLoginResponseObject(response);
    if (needPassword && m_view->saveCredential->isSelected())
        m_view->saveCredentials();
    if (config->deviceType() == AppConstants::DEVICE_TYPE_PHONE)
        m_view->cleanUpListeners();
}

void HostSignIn::onLoginResponseError()
{
    alertBox(QStringLiteral("Cannot login!"));
}

void HostSignIn::adminLogined(bool withPassword, const QString &adminToken)
{
    m_adminToken = adminToken;
    if (withPassword && m_view->saveCredential->isSelected())
        m_view->saveCredentials();
    m_view->setCurrentState(LoginView::STATE_ADMIN);
    m_view->inviteLinkOrUser->setText(QString());
    m_view->setBusy(false);
}

void HostSignIn::handleAdminLogin()
{
    const QString name = m_view->inviteLinkOrUser->text();
    if (!m_view->inviteLinkValidator->validate() || name.toUpper() == ADMIN_USER_NAME) {
        m_view->setBusy(false);
        return;
    }
    ApplicationCache::configuration()->setUserType(AppConstants::ROLE_TYPE_HOST);
    autenticateUser(false);
}

void HostSignIn::processLoginResponseObject(const QJsonObject &response)
{
    Host *previous = ApplicationCache::host();
    Host *host = Host::fromLoginResponse(response, m_view);
    ApplicationCache::setHost(host);
    if (previous && previous->parent() == m_view)
        previous->deleteLater();

    if (!host->meetingList()) {
        alertBox(QStringLiteral("Please add at least one broadcast!"), true);
        return;
    }
    auto *list = new MeetingListPopUp(m_view, host);
    _meetingList = list;
    EventDispatcher::addEventListener(
        list, ListDecoratorClickEvent::LIST_DECORATOR_CLICKED, [this](UiEvent &e) { proceedHandler(e); }, 0,
        this);
    EventDispatcher::addEventListener(
        list, ListLabelClickEvent::LIST_LABEL_CLICKED, [this](UiEvent &e) { proceedHandler(e); }, 0, this);
    EventDispatcher::addEventListener(
        list, ListIconClickEvent::LIST_ICON_CLICKED, [this](UiEvent &e) { infoHandler(e); }, 0, this);
    AppUtil::center(list, m_view, 1, 1);
    list->open(m_view, true);
}

void HostSignIn::proceedHandler(UiEvent &)
{
    Host *host = ApplicationCache::host();
    if (!_meetingList || !host || !host->meetingList())
        return;
    const int index = _meetingList->meetingListPopup->selectedIndex();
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
    auto *info = new MeetingInfoPopUp(m_view);
    AppUtil::center(info, m_view, 1, 1);
    info->open(m_view, true);
    info->setMeeting(host->meetingList()->at(index));
    EventDispatcher::addEventListener(
        info, JoinBroadcastEvent::JOIN_BROADCAST, [this](UiEvent &e) { joinBroadcastHandler(e); }, 0, this);
    connect(info, &PopUpContainer::closed, info, &QObject::deleteLater);
}

void HostSignIn::joinBroadcastHandler(UiEvent &event)
{
    chooseMeeting(static_cast<JoinBroadcastEvent &>(event).meeting);
}

void HostSignIn::chooseMeeting(const Meeting &meeting)
{
    if (m_starting)
        return; // one start at a time
    _meeting = meeting;
    if (m_loginStreamingUrl == DUMMY_STREAMING_SERVER)
        retrieveMeetingServer();
    else
        startMeeting(meeting);
}

void HostSignIn::retrieveMeetingServer()
{
    Host *host = ApplicationCache::host();
    if (getStreamingServer) {
        // A newer choice replaces the lookup that still runs.
        getStreamingServer->disconnect(this);
        getStreamingServer->abort();
    }
    const QString url = ApplicationCache::configuration()->loadBalancerUrl + decimalText(host->userId) +
                        QLatin1Char('/') + segment(_meeting->broadcastScopeId);
    QNetworkReply *reply = AppUtil::network()->get(QNetworkRequest(QUrl(url)));
    getStreamingServer = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply != getStreamingServer)
            return;
        getStreamingServer = nullptr;
        const int status = statusOf(reply);
        if (status < 200 || status > 299) {
            getStreamingServerFault();
            return;
        }
        getStreamingServerResult(reply->readAll());
    });
}

void HostSignIn::getStreamingServerResult(const QByteArray &body)
{
    if (body.isEmpty() || m_starting || !_meeting)
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    const QString server =
        doc.isObject() ? JsonConversion::text(doc.object().value(QStringLiteral("BCSERVER"))) : QString();
    if (server.isEmpty()) {
        getStreamingServerFault();
        return;
    }
    ApplicationCache::configuration()->kerloStreamingUrl = server;
    startMeeting(*_meeting);
}

void HostSignIn::getStreamingServerFault()
{
    if (!m_starting)
        alertBox(QStringLiteral("Cannot decide streaming server!"));
}

void HostSignIn::startMeeting(const Meeting &meeting)
{
    if (m_starting)
        return;
    m_starting = true;
    BroadcasterConfig *config = ApplicationCache::configuration();
    Host *host = ApplicationCache::host();
    const QString vo = config->voEndPointUrl;
    const QString hostToken = segment(meeting.hostToken);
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

    setListStarting(true);
    BroadcastStartEvent event;
    EventDispatcher::dispatchEvent(m_view, event);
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
    _meetingList = nullptr;
    EventDispatcher::removeAllEventListeners(list);
    connect(list, &PopUpContainer::closed, list, &QObject::deleteLater);
    list->close();
}

void HostSignIn::alertBox(const QString &message, bool exitOnClose)
{
    m_view->alertBox(message, exitOnClose);
}
