#include "broadcaster/skin/asset/AssetStopButtonSkin.h"

#include "broadcaster/AssetConstants.h"

#include <QPainter>

AssetStopButtonSkin::AssetStopButtonSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    setMinimumSize(QSize(24, 24));
    setStateOpacity(QStringLiteral("disabled"), 1);
}

void AssetStopButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    const int side = qMin(rect.width(), rect.height()) * 3 / 5;
    const QRect box(rect.center().x() - side / 2 + 1, rect.center().y() - side / 2 + 1, side, side);
    painter.drawPixmap(box, AssetConstants::IMAGE_VIDEOPLAYER_STOP().pixmap(box.size()));
}
