#pragma once

#include "broadcaster/skin/asset/AssetScrollBarSkinBase.h"

// The skin of the app's horizontal scroll bars.
class AssetHScrollBarSkin : public AssetScrollBarSkinBase
{
    Q_OBJECT
public:
    explicit AssetHScrollBarSkin(QObject *parent = nullptr);
};
