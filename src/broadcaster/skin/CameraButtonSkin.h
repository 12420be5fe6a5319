#pragma once

#include "broadcaster/skin/GenericToggleButtonSkin.h"

// The control bar's camera switch, a push button in a toggle skin: only the unselected icon is ever shown.
class CameraButtonSkin : public GenericToggleButtonSkin
{
    Q_OBJECT
public:
    explicit CameraButtonSkin(QObject *parent = nullptr);
};
