#pragma once

#include "broadcaster/skin/GenericButtonSkin.h"

// The control bar's document button.
class AssetButtonSkin : public GenericButtonSkin
{
    Q_OBJECT
public:
    explicit AssetButtonSkin(QObject *parent = nullptr);
};
