#pragma once

#include "platform/ui/ButtonSkinBase.h"

// The scrub bar's (and the volume slider's) track: one dark groove; no state changes anything,
// a disabled track included. Tint on.
class AssetScrubBarTrackSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetScrubBarTrackSkin(QObject *parent = nullptr);

    void paint(QPainter &painter, const QRect &rect) override;
};
