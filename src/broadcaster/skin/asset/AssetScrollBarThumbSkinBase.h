#pragma once

#include "broadcaster/skin/asset/AssetScrollBarPartSkin.h"

// The thumb of the app's scroll bars: seven rounded rectangles (shadow, light rim, border, body,
// gloss and a two-line grip) across the bar's thickness; pressed and hovered it darkens.
class AssetScrollBarThumbSkinBase : public AssetScrollBarPartSkin
{
    Q_OBJECT
public:
    // The thumb's own length along the bar.
    static constexpr int THUMB_LENGTH = 30;

    void paint(QPainter &painter, const QRect &rect) override;

protected:
    AssetScrollBarThumbSkinBase(Qt::Orientation orientation, QObject *parent);
    void applyState(const QString &state) override;

private:
    Qt::Orientation m_orientation;
};
