#include "broadcaster/skin/asset/AssetScrollBarTrackSkinBase.h"

#include <QPainter>

AssetScrollBarTrackSkinBase::AssetScrollBarTrackSkinBase(Qt::Orientation orientation, QObject *parent)
    : AssetScrollBarPartSkin(parent), m_orientation(orientation)
{
    // No state changes anything: pressed, hovered or idle, the track looks the same.
    setDrawnFills({}, {{QColor(0x9a, 0xa1, 0xa9), 0.22}});
}

void AssetScrollBarTrackSkinBase::paint(QPainter &p, const QRect &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(solidFill(1).drawn());
    // A narrow groove down the middle of the bar.
    QRectF r(rect);
    if (m_orientation == Qt::Vertical)
        r = QRectF(rect.x() + rect.width() * 0.3, rect.y() + 1, rect.width() * 0.4, rect.height() - 2);
    else
        r = QRectF(rect.x() + 1, rect.y() + rect.height() * 0.3, rect.width() - 2, rect.height() * 0.4);
    const qreal radius = qMin(r.width(), r.height()) / 2;
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}
