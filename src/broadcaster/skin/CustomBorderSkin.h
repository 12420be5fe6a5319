#pragma once

#include "platform/ui/BorderSkin.h"

#include <QPainterPath>

// A container background with its own corner radii (rounded top corners of 5 by default, square
// bottom ones) in the container's "backgroundColor" (black while unset) at its "backgroundAlpha";
// no outline, and the "cornerRadius" style plays no part.
class CustomBorderSkin : public BorderSkin
{
    Q_OBJECT
public:
    explicit CustomBorderSkin(QObject *parent = nullptr);

    int trCorner = 5;
    int tlCorner = 5;
    int brCorner = 0;
    int blCorner = 0;

    // The shape drawn at w x h.
    QPainterPath shape(const QRectF &rect) const;

    void paint(QPainter &painter, const QRect &rect) override;
};
