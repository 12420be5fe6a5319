#include "broadcaster/BroadcasterConfig.h"

#include "platform/runtime/AppSettings.h"

namespace {

const QString kAccountService = QStringLiteral("http://127.0.0.1:9090");
const QString kWebService = QStringLiteral("http://127.0.0.1:8080");

QString endpoint(const char *field, const QString &builtIn)
{
    return AppSettings::value(QStringLiteral("endpoints/") + QLatin1String(field), builtIn).toString();
}

} // namespace

const QString BroadcasterConfig::DEFAULT_TOKEN = QStringLiteral(
    "100101102103104105106107108109110111112113114115116117118119120121122123124125126127128129130131");

BroadcasterConfig::BroadcasterConfig(QObject *parent)
    : QObject(parent), broadcastStartTime(QDateTime::currentDateTime())
{
    token = endpoint("token", DEFAULT_TOKEN);
    authenticateUrl = endpoint("authenticateUrl", kAccountService + QStringLiteral("/ds/api/login/bc"));
    minimumAPKVersionUrl = endpoint("minimumAPKVersionUrl",
                                    kAccountService + QStringLiteral("/ds/api/system/bcminimumapkversion"));
    loadBalancerUrl = endpoint("loadBalancerUrl", kAccountService + QStringLiteral("/lbBC/api/findserver/"));
    kerloStreamingUrl =
        endpoint("kerloStreamingUrl", QStringLiteral("rtmp://127.0.0.1:1935/KerloBroadcaster/"));
    developmentAPIUrl = endpoint("developmentAPIUrl", kWebService + QStringLiteral("/API/broadcast/"));
    qaAPIUrl = endpoint("qaAPIUrl", kWebService + QStringLiteral("/API/broadcast/"));
    productionAPIUrl = endpoint("productionAPIUrl", kWebService + QStringLiteral("/API/broadcast/"));
    APIUrl = endpoint("APIUrl", qaAPIUrl + token);
    meetingEndedUrl = endpoint("meetingEndedUrl", kWebService + QStringLiteral("/Broadcasts"));
    invitationUrl = endpoint("invitationUrl", meetingEndedUrl);
    departUrl = endpoint("departUrl", QString());
    assetUrl = endpoint("assetUrl", kWebService + QStringLiteral("/api/assets/") + token);
    meetingListUrl = endpoint("meetingListUrl", kWebService + QStringLiteral("/api/meetingLists/"));
    updatePropertyUrl = endpoint("updatePropertyUrl", QString());
    broadcastSessionUrl = endpoint("broadcastSessionUrl", QString());
    voEndPointUrl = endpoint("voEndPointUrl", kWebService + QStringLiteral("/"));
    storeUrl = endpoint("storeUrl", QStringLiteral("market://details?id="));
    packageId = endpoint("packageId", QStringLiteral("com.kerlo.broadcaster"));
}

void BroadcasterConfig::setAllowPublicChats(bool value)
{
    if (value == m_allowPublicChats)
        return;
    const bool old = m_allowPublicChats;
    m_allowPublicChats = value;
    emit allowPublicChatsChanged(value);
    emit propertyChange(QStringLiteral("allowPublicChats"), old, value);
}

void BroadcasterConfig::setAllowPublicAttendeeList(bool value)
{
    if (value == m_allowPublicAttendeeList)
        return;
    const bool old = m_allowPublicAttendeeList;
    m_allowPublicAttendeeList = value;
    emit allowPublicAttendeeListChanged(value);
    emit propertyChange(QStringLiteral("allowPublicAttendeeList"), old, value);
}

void BroadcasterConfig::setUserType(int value)
{
    if (value == m_userType)
        return;
    const int old = m_userType;
    m_userType = value;
    emit userTypeChanged(value);
    emit propertyChange(QStringLiteral("userType"), old, value);
}

void BroadcasterConfig::setDeviceType(const QString &value)
{
    if (value == m_deviceType)
        return;
    const QString old = m_deviceType;
    m_deviceType = value;
    emit deviceTypeChanged(value);
    emit propertyChange(QStringLiteral("deviceType"), old, value);
}

void BroadcasterConfig::setFirstTimeDisplayed(bool value)
{
    if (value == m_firstTimeDisplayed)
        return;
    const bool old = m_firstTimeDisplayed;
    m_firstTimeDisplayed = value;
    emit firstTimeDisplayedChanged(value);
    emit propertyChange(QStringLiteral("firstTimeDisplayed"), old, value);
}

void BroadcasterConfig::setScrollingChatMsgEnabled(bool value)
{
    if (value == m_scrollingChatMsgEnabled)
        return;
    const bool old = m_scrollingChatMsgEnabled;
    m_scrollingChatMsgEnabled = value;
    emit scrollingChatMsgEnabledChanged(value);
    emit propertyChange(QStringLiteral("scrollingChatMsgEnabled"), old, value);
}

QString BroadcasterConfig::camStreamName() const
{
    return scopeName + QLatin1Char('_') + userStreamid;
}

void BroadcasterConfig::setCurrentCandidateToken(const QString &token)
{
    _currentCandidateInviteUrl = voEndPointUrl + QStringLiteral("broadcasts/broadcast.aspx?token=") + token;
}

void BroadcasterConfig::setCurrentAudienceToken(const QString &token)
{
    _currentAudienceInviteUrl = voEndPointUrl + QStringLiteral("broadcasts/broadcast.aspx?token=") + token;
}
