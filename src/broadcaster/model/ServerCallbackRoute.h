#pragma once

#include "broadcaster/model/HardwareKeyTable.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// What the application object does with a callback of the streaming server: the answer it gives,
// what it writes into the configuration record and which screen it forwards the change to, by the
// active view, this user's role and the device class. Callbacks of any other name are not served.
class ServerCallbackRoute
{
public:
    using Screen = HardwareKeyTable::Screen;

    // The moment a callback arrives.
    struct Situation
    {
        Screen activeView = HardwareKeyTable::Other;
        int role = 3;
        bool tablet = false;
        bool allowPublicChats = true;
        bool chatBlocked = false;
        bool scrollingChatMsgEnabled = true;
    };

    enum Forward
    {
        Nothing,
        ChatScreenChat,      // the active ChatView's changeAudienceChat(flag)
        PhoneScrollingChats, // the active phone video screen's scrollingChatsOn = flag
        TabletChatStatus,    // the tablet video screen's changeAudienceChatStatus(flag, changePublic)
        AttendeeScreenList,  // the active AttendeeView's changeAttendeeListStatus(flag)
        TabletAttendeeList,  // the tablet video screen's changeAttendeeListStatus(flag)
        MuteOwnMicrophone,   // the device's video screen, active or beneath: muteCandidate(text)
        TerminateBroadcast   // broadcastTerminated
    };

    struct Decision
    {
        bool served = false;
        // Given back to the server when it asks for an answer.
        QVariant answer;
        std::optional<bool> allowPublicChats;
        std::optional<bool> allowPublicAttendeeList;
        std::optional<bool> chatBlocked;
        Forward forward = Nothing;
        bool flag = false;
        bool changePublic = true;
        QString text;
    };

    static Decision decide(const QString &name, const QVariantList &args, const Situation &situation);

    // The names served, in the order the server documents them.
    static QStringList names();

    // A permission arrives as text: only exactly "true" grants it.
    static bool permission(const QVariant &value);
};
