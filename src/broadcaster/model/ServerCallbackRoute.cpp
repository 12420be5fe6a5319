#include "broadcaster/model/ServerCallbackRoute.h"

#include "broadcaster/AppConstants.h"

namespace {

using Key = HardwareKeyTable;

constexpr int view(HardwareKeyTable::Screen screen)
{
    return 1 << screen;
}
constexpr int kAnyView = ~0;
constexpr int kPhoneViews = view(Key::PhoneVideo) | view(Key::Chat) | view(Key::Attendee);

constexpr int role(int r)
{
    return 1 << r;
}
constexpr int kAudience = role(AppConstants::ROLE_TYPE_AUDIENCE);
constexpr int kCandidate = role(AppConstants::ROLE_TYPE_CANDIDATE);
constexpr int kAnyRole = ~0;

enum Device
{
    AnyDevice,
    Phone,
    Tablet
};

// What a forwarded change carries.
enum Value
{
    Granted,          // the callback's permission
    ChatAllowed,      // public chat allowed and this member's own chat not blocked, as now recorded
    ScrollingSetting, // the user's scrolling-chat setting; the phone screen weighs the permissions
    OwnFlag,          // the callback's own Boolean
    Text              // the callback's text, unchanged
};

struct Row
{
    const char *callback;
    int views;
    int roles;
    Device device;
    ServerCallbackRoute::Forward forward;
    Value value;
    bool changePublic;
};

using R = ServerCallbackRoute;

// The first row that matches the callback, the active view, the role and the device applies.
const Row kRows[] = {
    {"changeAudienceChatStatus", view(Key::Chat), kAudience, Phone, R::ChatScreenChat, ChatAllowed, true},
    {"changeAudienceChatStatus", view(Key::PhoneVideo), kAudience, Phone, R::PhoneScrollingChats,
     ScrollingSetting, true},
    {"changeAudienceChatStatus", view(Key::TabletVideo), kAudience | kCandidate, Tablet, R::TabletChatStatus,
     Granted, true},
    {"changeAttendeeListStatus", view(Key::Attendee), kAudience, Phone, R::AttendeeScreenList, Granted, true},
    {"changeAttendeeListStatus", view(Key::TabletVideo), kAudience | kCandidate, Tablet,
     R::TabletAttendeeList, Granted, true},
    // The phone video screen holds the microphone also while a chat or attendee screen covers it,
    // so the host's mute reaches it there too.
    {"muteClient", kPhoneViews, kAnyRole, Phone, R::MuteOwnMicrophone, Text, true},
    {"muteClient", view(Key::TabletVideo), kAnyRole, Tablet, R::MuteOwnMicrophone, Text, true},
    {"enableSingleAudienceChat", view(Key::Chat), kAudience, Phone, R::ChatScreenChat, ChatAllowed, true},
    {"enableSingleAudienceChat", view(Key::PhoneVideo), kAudience, Phone, R::PhoneScrollingChats,
     ScrollingSetting, true},
    // The member's own flag, leaving the public setting as it is.
    {"enableSingleAudienceChat", view(Key::TabletVideo), kAudience, Tablet, R::TabletChatStatus, OwnFlag,
     false},
    {"broadcastTerminated", kAnyView, kAnyRole, AnyDevice, R::TerminateBroadcast, OwnFlag, true},
};

bool matches(const Row &row, const QString &name, const ServerCallbackRoute::Situation &s)
{
    if (name != QLatin1String(row.callback))
        return false;
    if (!(row.views & view(s.activeView)) || s.role < 0 || s.role > 30 || !(row.roles & role(s.role)))
        return false;
    return row.device == AnyDevice || (row.device == Tablet) == s.tablet;
}

} // namespace

QStringList ServerCallbackRoute::names()
{
    return {QStringLiteral("onBWDone"),
            QStringLiteral("onBWCheck"),
            AppConstants::CHANGE_AUDIENCE_CHAT_STATUS,
            AppConstants::CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS,
            AppConstants::MUTE_CLIENT,
            QStringLiteral("enableSingleAudienceChat"),
            QStringLiteral("broadcastTerminated")};
}

bool ServerCallbackRoute::permission(const QVariant &value)
{
    // A Boolean arrives as "true" or "false"; letter case counts.
    return value.toString() == QLatin1String("true");
}

ServerCallbackRoute::Decision ServerCallbackRoute::decide(const QString &name, const QVariantList &args,
                                                          const Situation &situation)
{
    Decision d;
    if (!names().contains(name))
        return d;
    d.served = true;
    if (name == QLatin1String("onBWCheck")) {
        d.answer = 0;
        return d;
    }
    if (name == QLatin1String("onBWDone"))
        return d;
    const bool needsArgument = name != QLatin1String("broadcastTerminated");
    // A call without its argument carries no change.
    if (needsArgument && args.isEmpty())
        return d;

    Situation now = situation;
    const QVariant argument = args.value(0);
    bool granted = false;
    if (name == AppConstants::CHANGE_AUDIENCE_CHAT_STATUS) {
        granted = permission(argument);
        d.allowPublicChats = granted;
        now.allowPublicChats = granted;
    } else if (name == AppConstants::CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS) {
        granted = permission(argument);
        d.allowPublicAttendeeList = granted;
    } else if (name == QLatin1String("enableSingleAudienceChat")) {
        // Only an audience member's own chat can be blocked; anyone else is left as he is.
        if (situation.role != AppConstants::ROLE_TYPE_AUDIENCE)
            return d;
        d.chatBlocked = !argument.toBool();
        now.chatBlocked = *d.chatBlocked;
    }

    for (const Row &row : kRows) {
        if (!matches(row, name, situation))
            continue;
        d.forward = row.forward;
        d.changePublic = row.changePublic;
        switch (row.value) {
        case Granted:
            d.flag = granted;
            break;
        case ChatAllowed:
            d.flag = now.allowPublicChats && !now.chatBlocked;
            break;
        case ScrollingSetting:
            d.flag = now.scrollingChatMsgEnabled;
            break;
        case OwnFlag:
            d.flag = argument.toBool();
            break;
        case Text:
            d.text = argument.toString();
            break;
        }
        break;
    }
    return d;
}
