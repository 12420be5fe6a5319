#pragma once

// What an active in-meeting screen does with the Back, Menu and Search keys, by screen, role and
// whether its menu is open.
class HardwareKeyTable
{
public:
    enum Screen
    {
        PhoneVideo,
        TabletVideo,
        Chat,
        Attendee,
        Other // no key handling of its own beyond the menu
    };
    enum Action
    {
        None,
        CloseMenu,
        ToggleMenu,
        PhoneHostQuit, // raise "phone host quit"
        AskExit,       // "Do you want to exit?"
        PopSlideRight,
        PopSlideLeft
    };
    struct Decision
    {
        bool consumed;
        Action action;
        bool operator==(const Decision &o) const { return consumed == o.consumed && action == o.action; }
    };

    // key: Qt::Key_Back, Qt::Key_Menu or Qt::Key_Search; any other key is left alone.
    static Decision decide(Screen screen, int role, bool menuOpen, int key);
};
