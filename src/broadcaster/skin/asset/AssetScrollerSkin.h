#pragma once

#include "platform/ui/ScrollerSkin.h"

class QAbstractScrollArea;
class Scroller;

// The skin of the app's scroll containers: no drawing of its own; its factories make hidden bars
// with a fixed thumb in AssetVScrollBarSkin and AssetHScrollBarSkin. While the focus highlight
// captures its outline it paints its whole area black, so the highlight follows the container's
// full rectangle.
class AssetScrollerSkin : public ScrollerSkin
{
    Q_OBJECT
public:
    explicit AssetScrollerSkin(QObject *parent = nullptr);

    // Gives a scrolling list or text the app's scroll bars, as thick as the scale factor makes
    // them (15 layout units at 1).
    static Scroller *dress(QAbstractScrollArea *area, double scaleFactor = 1);

    bool beginHighlightBitmapCapture() override;
    bool endHighlightBitmapCapture() override;
    void paint(QPainter &painter, const QRect &rect) override;

private:
    bool m_fill = false;
};
