#pragma once

#include "broadcaster/skin/asset/AssetScrollBarThumbSkinBase.h"

// The thumb of the horizontal scroll bar.
class AssetHScrollBarThumbSkin : public AssetScrollBarThumbSkinBase
{
    Q_OBJECT
public:
    explicit AssetHScrollBarThumbSkin(QObject *parent = nullptr);
};
