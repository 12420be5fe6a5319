#pragma once

#include "broadcaster/skin/asset/AssetScrollBarThumbSkinBase.h"

// The thumb of the vertical scroll bar.
class AssetVScrollBarThumbSkin : public AssetScrollBarThumbSkinBase
{
    Q_OBJECT
public:
    explicit AssetVScrollBarThumbSkin(QObject *parent = nullptr);
};
