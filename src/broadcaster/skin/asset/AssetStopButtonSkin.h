#pragma once

#include "platform/ui/ButtonSkinBase.h"

// The shared video player's stop button: the stop symbol alone, at full alpha
// in every state, disabled included.
class AssetStopButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetStopButtonSkin(QObject *parent = nullptr);

    void paint(QPainter &painter, const QRect &rect) override;
};
