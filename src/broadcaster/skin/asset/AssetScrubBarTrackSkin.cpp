/*
 * Paints a dark groove with fully rounded ends, the same in each state because paint() reads no
 * state.
 */
#include "broadcaster/skin/asset/AssetScrubBarTrackSkin.h"

#include <QPainter>

AssetScrubBarTrackSkin::AssetScrubBarTrackSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    setTintEnabled(true);
    setStateOpacity(QStringLiteral("disabled"), 1);
}

void AssetScrubBarTrackSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the one-pixel outline on whole pixels; an 8 pixel wide track gives
    // width 7 and radius 3.5.
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(r.width(), r.height()) / 2;
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawRoundedRect(r, radius, radius);
}
