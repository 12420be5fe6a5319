/*
 * Fills the run's endpoint addresses and routes writes to the observable settings through one
 * shared change routine. The constructor takes each address from the settings or a built-in
 * default, and some defaults are assembled from fields filled just above them, so the order of its
 * assignments matters. Changing a public field afterwards does not recompute the addresses already
 * derived from it. The camera stream name and the invite links are built from the fields as they
 * stand at the call.
 */
#include "broadcaster/BroadcasterConfig.h"

#include "platform/runtime/AppSettings.h"

namespace {

const QString kAccountService = QStringLiteral("http://127.0.0.1:9090");
const QString kWebService = QStringLiteral("http://127.0.0.1:8080");

// The settings key is "endpoints/" plus the field name, so endpoint("token", ...) looks up
// "endpoints/token" with builtIn as the fallback.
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
    // First, because the defaults of APIUrl and assetUrl append the token; placed below them,
    // those addresses would end without it.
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
    // Joined without a separator, so qaAPIUrl must end in a slash. A setting for qaAPIUrl carries
    // over into this default, while a setting for APIUrl replaces the whole address, token
    // included.
    APIUrl = endpoint("APIUrl", qaAPIUrl + token);
    meetingEndedUrl = endpoint("meetingEndedUrl", kWebService + QStringLiteral("/Broadcasts"));
    // Follows meetingEndedUrl, so overriding that one moves both unless invitationUrl has its own
    // setting.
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

// An equal value returns early in change() and emits nothing. On a real change the field is stored
// before the signals go out, so a listener that calls the getter already sees the new value.
void BroadcasterConfig::setAllowPublicChats(bool value)
{
    change(m_allowPublicChats, value, "allowPublicChats", &BroadcasterConfig::allowPublicChatsChanged);
}

void BroadcasterConfig::setAllowPublicAttendeeList(bool value)
{
    change(m_allowPublicAttendeeList, value, "allowPublicAttendeeList",
           &BroadcasterConfig::allowPublicAttendeeListChanged);
}

void BroadcasterConfig::setUserType(int value)
{
    change(m_userType, value, "userType", &BroadcasterConfig::userTypeChanged);
}

void BroadcasterConfig::setDeviceType(const QString &value)
{
    change(m_deviceType, value, "deviceType", &BroadcasterConfig::deviceTypeChanged);
}

void BroadcasterConfig::setFirstTimeDisplayed(bool value)
{
    change(m_firstTimeDisplayed, value, "firstTimeDisplayed", &BroadcasterConfig::firstTimeDisplayedChanged);
}

void BroadcasterConfig::setScrollingChatMsgEnabled(bool value)
{
    change(m_scrollingChatMsgEnabled, value, "scrollingChatMsgEnabled",
           &BroadcasterConfig::scrollingChatMsgEnabledChanged);
}

// The initial field values give "Office_5_mobile_user_stream_id". It is joined on each call and so
// follows later changes of either part.
QString BroadcasterConfig::camStreamName() const
{
    return scopeName + QLatin1Char('_') + userStreamid;
}

// The parameter hides the token field, which stays as it is. voEndPointUrl needs its trailing
// slash, since the path is appended directly.
void BroadcasterConfig::setCurrentCandidateToken(const QString &token)
{
    _currentCandidateInviteUrl = voEndPointUrl + QStringLiteral("broadcasts/broadcast.aspx?token=") + token;
}

void BroadcasterConfig::setCurrentAudienceToken(const QString &token)
{
    _currentAudienceInviteUrl = voEndPointUrl + QStringLiteral("broadcasts/broadcast.aspx?token=") + token;
}
