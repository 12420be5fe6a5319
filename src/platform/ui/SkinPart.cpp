/*
 * Runs a stored paint function over the widget's whole rectangle when it repaints; a new function
 * or tint skin schedules a repaint.
 */
#include "platform/ui/SkinPart.h"

#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableComponent.h"

#include <QPainter>

SkinPart::SkinPart(QWidget *parent, Painter painter) : QWidget(parent), m_painter(std::move(painter)) {}

void SkinPart::setPainter(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

void SkinPart::setTintedBy(Skin *skin)
{
    m_tintSkin = skin;
    update();
}

void SkinPart::paintEvent(QPaintEvent *)
{
    if (!m_painter)
        return;
    QPainter p(this);
    // The pointer clears itself when the skin is destroyed, and the part then paints untinted.
    if (m_tintSkin)
        m_tintSkin->paintTinted(p, rect(), [this](QPainter &q) { m_painter(q, rect()); });
    else
        m_painter(p, rect());
}
