#pragma once

#include "broadcaster/skin/asset/AssetScrollBarPartSkin.h"

// The track of the app's scroll bars: one faint rounded rectangle, alike in every state.
class AssetScrollBarTrackSkinBase : public AssetScrollBarPartSkin
{
    Q_OBJECT
public:
    void paint(QPainter &painter, const QRect &rect) override;

protected:
    AssetScrollBarTrackSkinBase(Qt::Orientation orientation, QObject *parent);

private:
    Qt::Orientation m_orientation;
};
