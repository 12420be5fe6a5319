#pragma once

#include "broadcaster/skin/GenericToggleButtonSkin.h"

// The control bar's broadcast toggle: start while unselected, stop while selected.
class BroadcastButtonSkin : public GenericToggleButtonSkin
{
    Q_OBJECT
public:
    explicit BroadcastButtonSkin(QObject *parent = nullptr);
};
