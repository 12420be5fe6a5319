#include "broadcaster/skin/asset/AssetPlayPauseButtonSkin.h"

#include "broadcaster/AssetConstants.h"

#include <QPainter>

AssetPlayPauseButtonSkin::AssetPlayPauseButtonSkin(QObject *parent) : ButtonSkinBase(States::Toggle, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    setMinimumSize(QSize(28, 24));
}

void AssetPlayPauseButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 180), 1));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    const AssetImage &symbol =
        showsPause() ? AssetConstants::IMAGE_VIDEOPLAYER_PAUSE() : AssetConstants::IMAGE_VIDEOPLAYER_PLAY();
    const int side = qMin(rect.width(), rect.height()) * 3 / 5;
    const QRect box(rect.center().x() - side / 2 + 1, rect.center().y() - side / 2 + 1, side, side);
    painter.drawPixmap(box, symbol.pixmap(box.size()));
}
