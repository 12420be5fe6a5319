/*
 * Sets a switch's labels, thumb size and colours once, in the constructor. The switch is the
 * QObject parent, so it deletes the skin.
 */
#include "broadcaster/skin/ToggleSwitchSkin.h"

#include "platform/ui/ToggleSwitch.h"

#include <cmath>

ToggleSwitchSkin::ToggleSwitchSkin(ToggleSwitch *toggleSwitch, double scaleFactor) : QObject(toggleSwitch)
{
    toggleSwitch->setSelectedLabel(SELECTED_LABEL);
    toggleSwitch->setUnselectedLabel(UNSELECTED_LABEL);
    toggleSwitch->setThumbSize(thumbSize(scaleFactor));
    toggleSwitch->setChromeColor(QColor(0x9a, 0xa7, 0xb3));
    toggleSwitch->setAccentColor(QColor(0x6f, 0xb7, 0x53));
}

QSize ToggleSwitchSkin::thumbSize(double scaleFactor)
{
    // A default of 40 x 20 at scale 2 would give 60 x 36; each side is rounded separately.
    const QSize d = ToggleSwitch::defaultThumbSize();
    return QSize(int(std::lround(d.width() * 0.75 * scaleFactor)),
                 int(std::lround(d.height() * 0.9 * scaleFactor)));
}
