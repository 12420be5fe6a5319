#pragma once

#include "broadcaster/skin/GenericToggleButtonSkin.h"

// The control bar's broadcast toggle on a 480-dpi phone.
class BroadcastButtonHighResSkin : public GenericToggleButtonSkin
{
    Q_OBJECT
public:
    explicit BroadcastButtonHighResSkin(QObject *parent = nullptr);
};
