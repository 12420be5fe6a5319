/*
 * Draws a round close button without using the base's icon or label. The circle takes its size
 * from the shorter side, so it stays round in an oblong rectangle.
 */
#include "broadcaster/skin/asset/AssetCloseButtonSkin.h"

#include "broadcaster/AssetConstants.h"

#include <QPainter>

AssetCloseButtonSkin::AssetCloseButtonSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    setMinimumSize(QSize(24, 24));
}

void AssetCloseButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const int side = qMin(rect.width(), rect.height());
    const QRectF round(rect.center().x() - side / 2.0 + 1, rect.center().y() - side / 2.0 + 1, side - 2,
                       side - 2);
    painter.setPen(QPen(QColor(0xcc, 0xcc, 0xcc), 1.5));
    painter.setBrush(fillColor());
    painter.drawEllipse(round);
    // The picture is inset by a quarter of the side: a 24-pixel button has a circle 22 across and
    // a picture of 10 x 10.
    const QRect box = round.adjusted(side / 4.0, side / 4.0, -side / 4.0, -side / 4.0).toRect();
    painter.drawPixmap(box, AssetConstants::IMAGE_SLIDE_CLOSE().pixmap(box.size()));
}
