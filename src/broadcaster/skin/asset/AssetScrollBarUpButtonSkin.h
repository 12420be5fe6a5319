#pragma once

#include "broadcaster/skin/asset/AssetScrollBarArrowSkinBase.h"

// The vertical bar's decrement button, its arrow pointing up.
class AssetScrollBarUpButtonSkin : public AssetScrollBarArrowSkinBase
{
    Q_OBJECT
public:
    explicit AssetScrollBarUpButtonSkin(QObject *parent = nullptr);
};
