#pragma once

#include "broadcaster/skin/asset/AssetScrollBarArrowSkinBase.h"

// The horizontal bar's increment button, its arrow pointing right.
class AssetScrollBarRightButtonSkin : public AssetScrollBarArrowSkinBase
{
    Q_OBJECT
public:
    explicit AssetScrollBarRightButtonSkin(QObject *parent = nullptr);
};
