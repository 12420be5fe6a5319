/*
 * Builds the menu's rows for a role and maps a tapped index back to an effect. The two functions
 * share no table: the order in which build() appends rows is what the case numbers in effect()
 * rely on, so a row added, moved or removed in one needs the same change in the other.
 */
#include "broadcaster/model/MenuRows.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/model/MenuObj.h"

QList<MenuObj *> MenuRows::build(int role, const QString &broadcastTitle, bool scrollingChatEnabled,
                                 QObject *owner)
{
    QList<MenuObj *> rows;
    // Index 0, the title, has no case in effect(), so a tap on it does nothing.
    rows << new MenuObj(broadcastTitle, QStringLiteral("Broadcaster title"), MenuIconType::ICON_TYPE_NONE,
                        owner);
    rows << new MenuObj(QStringLiteral("Help"), QStringLiteral("Application manual"),
                        MenuIconType::ICON_TYPE_IMAGE, owner);
    rows << new MenuObj(QStringLiteral("Scrolling Chat"), QStringLiteral("Show/Hide scrolling chat messages"),
                        scrollingChatEnabled ? MenuIconType::ICON_TYPE_ON : MenuIconType::ICON_TYPE_OFF,
                        owner);
    // Only these two roles get an extra row at index 3, which puts Exit at 4; for any other role
    // Exit itself is at 3.
    if (role == AppConstants::ROLE_TYPE_CANDIDATE)
        rows << new MenuObj(QStringLiteral("Camera"), QStringLiteral("Switch camera"),
                            MenuIconType::ICON_TYPE_IMAGE, owner);
    else if (role == AppConstants::ROLE_TYPE_HOST)
        rows << new MenuObj(QStringLiteral("Settings"), QStringLiteral("Control audience view settings"),
                            MenuIconType::ICON_TYPE_IMAGE, owner);
    rows << new MenuObj(QStringLiteral("Exit"), QStringLiteral("Exit the application"),
                        MenuIconType::ICON_TYPE_IMAGE, owner);
    return rows;
}

MenuRows::Effect MenuRows::effect(int index, int role, int chatIconType)
{
    const bool host = role == AppConstants::ROLE_TYPE_HOST,
               candidate = role == AppConstants::ROLE_TYPE_CANDIDATE;
    switch (index) {
    case 1:
        return ShowHelp;
    case 2:
        // The icon shows the state before the tap, so the effect is the opposite: ON gives
        // ChatOff, and any other type gives ChatOn.
        return chatIconType == MenuIconType::ICON_TYPE_ON ? ChatOff : ChatOn;
    case 3:
        if (candidate)
            return SwitchCamera;
        return host ? CloseThenAudienceSetting : ExitApp;
    case 4:
        if (host)
            return CloseThenHostQuit;
        // A role that is neither host nor candidate has only rows 0 to 3, so index 4 means nothing
        // for it.
        return candidate ? ExitApp : Nothing;
    default:
        return Nothing;
    }
}
