#pragma once

#include "platform/ui/ButtonSkinBase.h"

// The slide show's small control buttons: a dark flat fill with the remembered corner radius,
// the icon and caption of the button, never tinted whatever chrome colour surrounds it, and never
// smaller than 21 x 21.
class ButtonSlideshowControlsSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit ButtonSlideshowControlsSkin(QObject *parent = nullptr);

    static QColor fillColor() { return QColor(0x3a, 0x3f, 0x45); }

    void paint(QPainter &painter, const QRect &rect) override;
};
