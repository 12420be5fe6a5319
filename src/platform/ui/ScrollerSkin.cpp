/*
 * Keeps the bar factories a subclass sets, for Scroller to call, and a capture flag whose begin
 * and end steps return true only when they change it.
 */
#include "platform/ui/ScrollerSkin.h"

ScrollerSkin::ScrollerSkin(QObject *parent) : Skin(parent) {}

void ScrollerSkin::setScrollBarFactories(ScrollBarFactory vertical, ScrollBarFactory horizontal)
{
    m_vertical = std::move(vertical);
    m_horizontal = std::move(horizontal);
}

bool ScrollerSkin::beginHighlightBitmapCapture()
{
    const bool changed = !m_capturing;
    m_capturing = true;
    return changed;
}

bool ScrollerSkin::endHighlightBitmapCapture()
{
    const bool changed = m_capturing;
    m_capturing = false;
    return changed;
}
