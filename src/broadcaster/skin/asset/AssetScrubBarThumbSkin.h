#pragma once

#include "platform/ui/ButtonSkinBase.h"

// The thumb of the scrub bar and of the volume slider: a light round knob.
class AssetScrubBarThumbSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetScrubBarThumbSkin(QObject *parent = nullptr);

    void paint(QPainter &painter, const QRect &rect) override;
};
