#pragma once

#include <QList>
#include <QString>

class MenuObj;
class QObject;

// The in-meeting menu's rows by role and what a tap on each does, by index and role (never by
// the row's name).
class MenuRows
{
public:
    enum Effect
    {
        Nothing,
        ShowHelp,
        ChatOn,  // the switch row turns on: "chat" with true
        ChatOff, // the switch row turns off: "chat" with false
        SwitchCamera,
        CloseThenAudienceSetting,
        CloseThenHostQuit,
        ExitApp
    };

    // The rows in order, parented to owner: title, Help, Scrolling Chat, Camera (candidate) or
    // Settings (host), Exit.
    static QList<MenuObj *> build(int role, const QString &broadcastTitle, bool scrollingChatEnabled,
                                  QObject *owner);
    // chatIconType: row 2's icon type when tapped (the switch's state comes from the row).
    static Effect effect(int index, int role, int chatIconType);
};
