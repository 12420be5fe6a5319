#pragma once

#include "platform/ui/Skin.h"

#include <functional>

class ScrollBar;

// The skin of a Scroller: no drawing of its own, it supplies the factories from which the
// scroller makes its vertical and horizontal bars, and takes part in capturing the outline that
// the focus highlight is drawn from.
class ScrollerSkin : public Skin
{
    Q_OBJECT
public:
    using ScrollBarFactory = std::function<ScrollBar *(QWidget *parent)>;

    explicit ScrollerSkin(QObject *parent = nullptr);

    ScrollBarFactory verticalScrollBarFactory() const { return m_vertical; }
    ScrollBarFactory horizontalScrollBarFactory() const { return m_horizontal; }

    // The steps at the start and the end of the outline capture; the base marks the capture.
    virtual bool beginHighlightBitmapCapture();
    virtual bool endHighlightBitmapCapture();
    bool isCapturing() const { return m_capturing; }

protected:
    void setScrollBarFactories(ScrollBarFactory vertical, ScrollBarFactory horizontal);

private:
    ScrollBarFactory m_vertical;
    ScrollBarFactory m_horizontal;
    bool m_capturing = false;
};
