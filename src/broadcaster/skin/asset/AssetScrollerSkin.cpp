/*
 * Supplies a scroll container with styled bars and a solid shape for its focus highlight. dress()
 * attaches a new skin to a scroll area, and the factories set in the constructor build each bar.
 * The begin and end capture calls switch m_fill, the flag that decides whether paint() draws
 * anything.
 */
#include "broadcaster/skin/asset/AssetScrollerSkin.h"

#include "broadcaster/skin/asset/AssetHScrollBarSkin.h"
#include "broadcaster/skin/asset/AssetVScrollBarSkin.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Scroller.h"

#include <QPainter>
#include <cmath>

namespace {
ScrollBar *makeBar(Qt::Orientation orientation, QWidget *parent)
{
    auto *bar = new ScrollBar(orientation, parent);
    bar->setObjectName(orientation == Qt::Vertical ? QStringLiteral("verticalScrollBar")
                                                   : QStringLiteral("horizontalScrollBar"));
    // An explicit hide() keeps the bar from appearing along with its parent.
    bar->hide();
    bar->setFixedThumbSize(true);
    if (orientation == Qt::Vertical)
        bar->setSkin(new AssetVScrollBarSkin);
    else
        bar->setSkin(new AssetHScrollBarSkin);
    return bar;
}
} // namespace

AssetScrollerSkin::AssetScrollerSkin(QObject *parent) : ScrollerSkin(parent)
{
    setScrollBarFactories([](QWidget *parent) { return makeBar(Qt::Vertical, parent); },
                          [](QWidget *parent) { return makeBar(Qt::Horizontal, parent); });
}

Scroller *AssetScrollerSkin::dress(QAbstractScrollArea *area, double scaleFactor)
{
    Scroller *scroller = Scroller::attach(area, new AssetScrollerSkin);
    // Scale factors below 1 do not thin the bars: 0.5 still gives 15, while 1.5 gives 22.5,
    // rounded to 23.
    if (scroller)
        scroller->setBarThickness(int(std::lround(15 * qMax(1.0, scaleFactor))));
    return scroller;
}

bool AssetScrollerSkin::beginHighlightBitmapCapture()
{
    const bool reported = ScrollerSkin::beginHighlightBitmapCapture();
    m_fill = true;
    return reported;
}

bool AssetScrollerSkin::endHighlightBitmapCapture()
{
    const bool reported = ScrollerSkin::endHighlightBitmapCapture();
    m_fill = false;
    return reported;
}

void AssetScrollerSkin::paint(QPainter &painter, const QRect &rect)
{
    if (m_fill)
        painter.fillRect(QRect(0, 0, rect.width(), rect.height()), Qt::black);
}
