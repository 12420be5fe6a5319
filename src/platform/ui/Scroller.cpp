/*
 * Lays skinned scroll bars over the viewport of a scroll area, whose own bars are switched off but
 * still hold the range and the value. A user's move goes from a ScrollBar to the area's
 * QScrollBar, and the change comes back through follow(). Scrolling, or the pointer entering the
 * viewport, shows the bars and starts the rest timer; when it runs out, barAlpha fades to 0 and
 * the bars are hidden. Bars are built in makeBars() each time the skin changes.
 */
#include "platform/ui/Scroller.h"

#include "platform/ui/FocusHighlight.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollerSkin.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiTimer.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QScrollBar>

namespace {
int g_restMs = 1200;
int g_fadeMs = 400;
// Must be spelled as the barAlpha property in the header.
const QByteArray kBarAlpha("barAlpha");
} // namespace

// The times are shared by all scrollers and are read when a rest or a fade starts, so one already
// under way keeps its old time.
void Scroller::setFadeTimingForTest(int restMs, int fadeMs)
{
    g_restMs = qMax(0, restMs);
    g_fadeMs = qMax(0, fadeMs);
}

Scroller *Scroller::of(const QAbstractScrollArea *area)
{
    // Direct children only, so that a scroller belonging to an area nested inside this one is not
    // taken for its own.
    return area ? area->findChild<Scroller *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Takes over the skin even when there is no area, in which case it is deleted.
Scroller *Scroller::attach(QAbstractScrollArea *area, ScrollerSkin *skin)
{
    if (!area) {
        delete skin;
        return nullptr;
    }
    Scroller *scroller = of(area);
    if (!scroller)
        scroller = new Scroller(area);
    scroller->setSkin(skin);
    return scroller;
}

Scroller::Scroller(QAbstractScrollArea *area)
    : SkinnableComponent(area), m_area(area), m_areaObject(area), m_viewportObject(area->viewport()),
      m_rest(new UiTimer(this))
{
    setObjectName(QStringLiteral("scroller"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Over the viewport only: a grid's header stays clear of the bars.
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    setGeometry(area->viewport()->geometry());
    m_rest->setSingleShot(true);
    connect(m_rest, &UiTimer::timeout, this, [this]() {
        // Nothing is rescheduled here: leaving the bar or unpinning starts the rest again.
        if (m_pinned || m_hovered)
            return;
        UiAnimation::animate(this, kBarAlpha, 0, g_fadeMs, 0, QEasingCurve::OutQuad,
                             [this]() { hideBars(); });
    });
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar *own = o == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
        connect(own, &QScrollBar::rangeChanged, this, [this, o]() { follow(o); });
        // A new value also shows the bars; a new range only brings them up to date.
        connect(own, &QScrollBar::valueChanged, this, [this, o]() {
            follow(o);
            flashScrollBars();
        });
    }
    connect(this, &SkinnableComponent::skinChanged, this, &Scroller::makeBars);
    // Both live as children of the area; the highlight may outlast the scroller while it goes.
    const QPointer<Scroller> self(this);
    m_focusHighlight = new FocusHighlight(
        area, [self]() { return self ? self->captureOutline() : QImage(); },
        [self]() {
            return self ? StyleSheet::toColor(self->style(QStringLiteral("focusColor"))) : QColor();
        });
    hide();
}

// Replaces both bars with those of the current skin. The old ones are deleted before the plain
// pointers are cleared, because the filter still compares against them during destruction. A skin
// of another type, or a missing factory, leaves that bar out.
void Scroller::makeBars()
{
    delete m_vertical.data();
    delete m_horizontal.data();
    m_verticalObject = m_horizontalObject = nullptr;
    auto *skin = qobject_cast<ScrollerSkin *>(this->skin());
    if (!skin)
        return;
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        const auto factory =
            o == Qt::Vertical ? skin->verticalScrollBarFactory() : skin->horizontalScrollBarFactory();
        ScrollBar *bar = factory ? factory(this) : nullptr;
        if (!bar)
            continue;
        (o == Qt::Vertical ? m_vertical : m_horizontal) = bar;
        (o == Qt::Vertical ? m_verticalObject : m_horizontalObject) = bar;
        QScrollBar *own = o == Qt::Vertical ? m_area->verticalScrollBar() : m_area->horizontalScrollBar();
        // Drives the area's real bar, whose valueChanged then leads back to follow(). The bar
        // already holds that value, so the loop ends there.
        connect(bar, &ScrollBar::scrolled, own, &QScrollBar::setValue);
        bar->installEventFilter(this);
        follow(o);
    }
    relayout();
}

void Scroller::follow(Qt::Orientation o)
{
    ScrollBar *bar = o == Qt::Vertical ? m_vertical : m_horizontal;
    if (!bar || !m_area)
        return;
    QScrollBar *own = o == Qt::Vertical ? m_area->verticalScrollBar() : m_area->horizontalScrollBar();
    // The steps go in before the range, because setPageStep() does not move the thumb; setRange()
    // then places it with the new page step.
    bar->setPageStep(own->pageStep());
    bar->setSingleStep(own->singleStep());
    bar->setRange(own->minimum(), own->maximum());
    bar->setValue(own->value());
}

int Scroller::barThickness(Qt::Orientation o) const
{
    if (m_thickness > 0)
        return m_thickness;
    ScrollBar *bar = o == Qt::Vertical ? m_vertical : m_horizontal;
    if (!bar)
        return 0;
    return o == Qt::Vertical ? bar->minimumWidth() : bar->minimumHeight();
}

void Scroller::setBarThickness(int px)
{
    m_thickness = qMax(0, px);
    relayout();
}

// Visibility is settled first, as relayout() gives room only to bars that are not hidden. When
// neither bar has anything to scroll, the whole scroller is hidden instead.
void Scroller::flashScrollBars()
{
    bool any = false;
    for (ScrollBar *bar : {m_vertical.data(), m_horizontal.data()}) {
        if (!bar)
            continue;
        const bool scrolls = bar->maximum() > bar->minimum();
        bar->setVisible(scrolls);
        any = any || scrolls;
    }
    if (!any) {
        hideBars();
        return;
    }
    // Back to full strength, in case a fade had begun.
    UiAnimation::set(this, kBarAlpha, 1);
    relayout();
    show();
    raise();
    m_rest->start(g_restMs);
}

// Pinning does not stop a running timer; its handler sees the flag and leaves the bars up.
// Unpinning starts a fresh rest, so they do not vanish at once.
void Scroller::setBarsPinned(bool pinned)
{
    m_pinned = pinned;
    if (pinned)
        flashScrollBars();
    else
        m_rest->start(g_restMs);
}

void Scroller::hideBars()
{
    for (ScrollBar *bar : {m_vertical.data(), m_horizontal.data()})
        if (bar)
            bar->hide();
    hide();
    // Ready for the next showing, which would otherwise begin transparent.
    UiAnimation::set(this, kBarAlpha, 1);
}

// The opacity effect exists only while alpha is below 1, so bars at full strength are painted
// without one.
void Scroller::setBarAlpha(qreal alpha)
{
    m_barAlpha = qBound(0.0, alpha, 1.0);
    if (qFuzzyCompare(m_barAlpha, 1.0)) {
        if (m_fade)
            setGraphicsEffect(nullptr); // deletes it
        m_fade = nullptr;
        return;
    }
    if (!m_fade) {
        m_fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_fade);
    }
    m_fade->setOpacity(m_barAlpha);
}

// With both bars shown, each stops short of the other and the corner stays free. In a viewport of
// 200 by 300 with bars 10 thick, the vertical one is at x 190 and 290 high, the horizontal one at
// y 290 and 190 wide.
void Scroller::relayout()
{
    if (!m_area)
        return;
    setGeometry(m_area->viewport()->geometry());
    const bool v = m_vertical && !m_vertical->isHidden();
    const bool h = m_horizontal && !m_horizontal->isHidden();
    const int vt = barThickness(Qt::Vertical);
    const int ht = barThickness(Qt::Horizontal);
    const QRect r = rect();
    QRegion shown;
    if (v) {
        m_vertical->setGeometry(r.right() + 1 - vt, 0, vt, r.height() - (h ? ht : 0));
        shown += m_vertical->geometry();
    }
    if (h) {
        m_horizontal->setGeometry(0, r.bottom() + 1 - ht, r.width() - (v ? vt : 0), ht);
        shown += m_horizontal->geometry();
    }
    // The pointer reaches the content everywhere but on the bars.
    if (!shown.isEmpty())
        setMask(shown);
}

bool Scroller::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_areaObject || watched == m_viewportObject) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        relayout();
    // The pointer over the content shows the bars; over a bar it keeps them.
    if (watched == m_viewportObject && event->type() == QEvent::Enter)
        flashScrollBars();
    // The bar pointers are null when there is no bar, so a null watched object must not count as a
    // match.
    if (watched && (watched == m_verticalObject || watched == m_horizontalObject)) {
        if (event->type() == QEvent::Enter) {
            m_hovered = true;
        } else if (event->type() == QEvent::Leave) {
            m_hovered = false;
            m_rest->start(g_restMs);
        }
    }
    return SkinnableComponent::eventFilter(watched, event);
}

QImage Scroller::captureOutline()
{
    // At least one pixel, since QPainter cannot paint on a null image.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    auto *skin = qobject_cast<ScrollerSkin *>(this->skin());
    if (!skin)
        return image;
    skin->beginHighlightBitmapCapture();
    {
        QPainter p(&image);
        skin->paint(p, QRect(QPoint(0, 0), size()));
    }
    skin->endHighlightBitmapCapture();
    return image;
}
