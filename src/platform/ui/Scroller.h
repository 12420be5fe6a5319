#pragma once

#include "platform/ui/SkinnableComponent.h"

#include "platform/ui/ScrollBar.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

class FocusHighlight;
class QGraphicsOpacityEffect;
class ScrollerSkin;
class UiTimer;

// The scroll bars of a scrolling list or text, from its ScrollerSkin's factories. It lies over the
// area's viewport (the area's own bars switched off) and takes the pointer only where a bar is
// shown. The bars are hidden when made; while the content scrolls and when the pointer comes over
// it, the scroller shows the bars that have something to scroll, and
// fades them out once it has rested (not while the pointer is on a bar).
class ScrollerSkin;
class UiTimer;

// The scroll bars of a scrolling list or text, from its ScrollerSkin's factories. It lies over the
// area's viewport (the area's own bars switched off) and takes the pointer only where a bar is shown. The
// bars are hidden when made; while the content scrolls the scroller shows the bars that have something to
// scroll, and fades them out once the scrolling has rested.
class Scroller : public SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(qreal barAlpha READ barAlpha WRITE setBarAlpha)
public:
    // Puts a scroller with the skin over the area; an area that has one already changes skin.
    static Scroller *attach(QAbstractScrollArea *area, ScrollerSkin *skin);
    static Scroller *of(const QAbstractScrollArea *area);

    QAbstractScrollArea *area() const { return m_area; }
    ScrollBar *verticalScrollBar() const { return m_vertical; }
    ScrollBar *horizontalScrollBar() const { return m_horizontal; }

    // Shows the bars that have something to scroll, as a scroll does, and starts their fade.
    void flashScrollBars();
    // The bars stay shown (screenshots, a list being dragged).
    void setBarsPinned(bool pinned);

    // Bar thickness in layout units; the bars' own minimum when 0.
    void setBarThickness(int px);
    int barThickness(Qt::Orientation orientation) const;

    // How long the bars stay after the last scroll, and how long they take to fade.
    static void setFadeTimingForTest(int restMs, int fadeMs);

    // The skin's outline as the focus highlight captures it.
    QImage captureOutline();
    // The frame drawn along that outline while the area has the keyboard focus from a key.
    FocusHighlight *focusHighlight() const { return m_focusHighlight; }

    qreal barAlpha() const { return m_barAlpha; }
    void setBarAlpha(qreal alpha);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Scroller(QAbstractScrollArea *area);
    void makeBars();
    void follow(Qt::Orientation orientation);
    void relayout();
    void hideBars();

    // The scroller is the area's child, so the area outlives it. The filter compares plain object
    // pointers: it still hears the area's and the bars' last events while they are destroyed.
    QAbstractScrollArea *m_area;
    QObject *m_areaObject;
    QObject *m_viewportObject;
    QObject *m_verticalObject = nullptr;
    QObject *m_horizontalObject = nullptr;
    QPointer<ScrollBar> m_vertical;
    QPointer<ScrollBar> m_horizontal;
    QGraphicsOpacityEffect *m_fade = nullptr;
    FocusHighlight *m_focusHighlight = nullptr;
    UiTimer *m_rest;
    qreal m_barAlpha = 1;
    int m_thickness = 0;
    bool m_pinned = false;
    bool m_hovered = false;
};
