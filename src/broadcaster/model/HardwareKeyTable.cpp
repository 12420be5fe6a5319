#include "broadcaster/model/HardwareKeyTable.h"

#include "broadcaster/AppConstants.h"

#include <Qt>

HardwareKeyTable::Decision HardwareKeyTable::decide(Screen screen, int role, bool menuOpen, int key)
{
    if (key == Qt::Key_Search)
        return {true, None};
    if (key == Qt::Key_Menu)
        return {true, ToggleMenu};
    if (key != Qt::Key_Back)
        return {false, None};
    // Tablets keep the application's own Back handler: the key goes on to it, menu or not.
    if (screen == TabletVideo)
        return {false, menuOpen ? CloseMenu : None};
    if (menuOpen)
        return {true, CloseMenu};
    switch (screen) {
    case PhoneVideo:
        return {true, role == AppConstants::ROLE_TYPE_HOST ? PhoneHostQuit : AskExit};
    case Chat:
        return {true, PopSlideRight};
    case Attendee:
        return {true, PopSlideLeft};
    default:
        return {true, None};
    }
}
