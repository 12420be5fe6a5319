#pragma once

#include "broadcaster/skin/asset/AssetScrollBarTrackSkinBase.h"

// The track of the horizontal scroll bar.
class AssetHScrollBarTrackSkin : public AssetScrollBarTrackSkinBase
{
    Q_OBJECT
public:
    explicit AssetHScrollBarTrackSkin(QObject *parent = nullptr);
};
