#pragma once

#include "broadcaster/skin/GenericButtonSkin.h"

// The control bar's document button on a 480-dpi phone.
class AssetButtonSkinHighRes : public GenericButtonSkin
{
    Q_OBJECT
public:
    explicit AssetButtonSkinHighRes(QObject *parent = nullptr);
};
