#pragma once

#include "broadcaster/skin/asset/AssetScrollBarArrowSkinBase.h"

// The horizontal bar's decrement button, its arrow pointing left.
class AssetScrollBarLeftButtonSkin : public AssetScrollBarArrowSkinBase
{
    Q_OBJECT
public:
    explicit AssetScrollBarLeftButtonSkin(QObject *parent = nullptr);
};
