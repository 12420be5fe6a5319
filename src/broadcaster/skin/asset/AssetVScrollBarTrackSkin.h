#pragma once

#include "broadcaster/skin/asset/AssetScrollBarTrackSkinBase.h"

// The track of the vertical scroll bar.
class AssetVScrollBarTrackSkin : public AssetScrollBarTrackSkinBase
{
    Q_OBJECT
public:
    explicit AssetVScrollBarTrackSkin(QObject *parent = nullptr);
};
