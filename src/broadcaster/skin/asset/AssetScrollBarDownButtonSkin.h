#pragma once

#include "broadcaster/skin/asset/AssetScrollBarArrowSkinBase.h"

// The vertical bar's increment button, its arrow pointing down.
class AssetScrollBarDownButtonSkin : public AssetScrollBarArrowSkinBase
{
    Q_OBJECT
public:
    explicit AssetScrollBarDownButtonSkin(QObject *parent = nullptr);
};
