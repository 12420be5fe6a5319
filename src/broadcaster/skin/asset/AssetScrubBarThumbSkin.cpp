/*
 * Paints a round knob with a radial gradient and a thin dark outline, as large as the shorter side
 * of its rectangle allows.
 */
#include "broadcaster/skin/asset/AssetScrubBarThumbSkin.h"

#include <QPainter>

AssetScrubBarThumbSkin::AssetScrubBarThumbSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setHasIcon(false);
    setHasLabel(false);
}

void AssetScrubBarThumbSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel is kept for the outline: in a 14 by 14 rectangle the diameter is 13, and the pen's
    // half pixel per side fills it.
    const double side = std::min(rect.width(), rect.height()) - 1;
    const QPointF c = QRectF(rect).center();
    QRadialGradient knob(c - QPointF(side / 6, side / 6), side / 2);
    knob.setColorAt(0, Qt::white);
    knob.setColorAt(1, QColor(0xb8, 0xb8, 0xb8));
    painter.setBrush(knob);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    painter.drawEllipse(c, side / 2, side / 2);
}
