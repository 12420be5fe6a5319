#pragma once

#include "broadcaster/skin/GenericToggleButtonSkin.h"

// The control bar's camera switch on a 480-dpi phone.
class CameraButtonSkinHighRes : public GenericToggleButtonSkin
{
    Q_OBJECT
public:
    explicit CameraButtonSkinHighRes(QObject *parent = nullptr);
};
