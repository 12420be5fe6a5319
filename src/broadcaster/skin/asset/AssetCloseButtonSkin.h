#pragma once

#include "platform/ui/ButtonSkinBase.h"

// The shared video player's close button: a solid round fill with the close
// picture; never tinted; disabled at alpha 0.5.
class AssetCloseButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetCloseButtonSkin(QObject *parent = nullptr);

    static QColor fillColor() { return QColor(0x1b, 0x1e, 0x22); }
    void paint(QPainter &painter, const QRect &rect) override;
};
