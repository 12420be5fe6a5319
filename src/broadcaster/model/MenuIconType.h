#pragma once

// Which picture a menu row shows on its right.
class MenuIconType
{
public:
    static constexpr int ICON_TYPE_NONE = 1;
    static constexpr int ICON_TYPE_IMAGE = 2;
    static constexpr int ICON_TYPE_ON = 3;
    static constexpr int ICON_TYPE_OFF = 4;
};
