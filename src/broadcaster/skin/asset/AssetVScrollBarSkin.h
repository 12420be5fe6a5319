#pragma once

#include "broadcaster/skin/asset/AssetScrollBarSkinBase.h"

// The skin of the app's vertical scroll bars.
class AssetVScrollBarSkin : public AssetScrollBarSkinBase
{
    Q_OBJECT
public:
    explicit AssetVScrollBarSkin(QObject *parent = nullptr);
};
