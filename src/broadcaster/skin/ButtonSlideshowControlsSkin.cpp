#include "broadcaster/skin/ButtonSlideshowControlsSkin.h"

#include "broadcaster/skin/FlatButtonSkin.h"

ButtonSlideshowControlsSkin::ButtonSlideshowControlsSkin(QObject *parent)
    : ButtonSkinBase(States::Push, parent)
{
    setMinimumSize(QSize(21, 21));
    setLayoutCornerRadius(3);
}

void ButtonSlideshowControlsSkin::paint(QPainter &painter, const QRect &rect)
{
    updateCornerRadius();
    FlatButtonSkin::paintFill(painter, rect, fillColor(), cornerRadius());
}
