/*
 * Animates and paints a crosshair prompt with a tinted background and a label. Its parts hold
 * animated numbers that paintEvent reads, and the base class schedules a repaint when one changes.
 * The icon has no fade of its own: it appears and vanishes through its scale alone.
 */
#include "broadcaster/component/DropZoneCrosshair.h"

#include "platform/ui/UiAnimation.h"

#include <QPainter>

DropZoneCrosshair::DropZoneCrosshair(QWidget *parent) : DropZoneOverlay(parent)
{
    m_label = makePart("BullsEyeLabel");
    m_label->setProperty("text", tr("Drag here"));
    m_background = makePart("backgroundRect");
    m_popup = makePart("crossHairPopup");
    m_icon = makePart("crosshairIcon");
    // Changes which object owns the icon; the painting ignores this nesting.
    m_icon->setParent(m_popup);
    setStartPose();
}

void DropZoneCrosshair::setStartPose()
{
    UiAnimation::set(m_label, "alpha", 0);
    UiAnimation::set(m_background, "alpha", 0);
    UiAnimation::set(m_icon, "scaleX", 0);
    UiAnimation::set(m_icon, "scaleY", 0);
    // The icon starts 50 pixels low and rises to 0 as it grows.
    UiAnimation::set(m_icon, "y", 50);
}

void DropZoneCrosshair::animateOn()
{
    UiAnimation::animate(m_label, "alpha", 1, 500);
    UiAnimation::animate(m_background, "alpha", 1, 1000);
    UiAnimation::animate(m_icon, "scaleX", 1, 500, 0, QEasingCurve::OutBounce);
    UiAnimation::animate(m_icon, "scaleY", 1, 500, 0, QEasingCurve::OutBounce);
    UiAnimation::animate(m_icon, "y", 0, 1000);
}

void DropZoneCrosshair::animateOff()
{
    UiAnimation::animate(m_label, "alpha", 0, 500);
    // Hiding hangs on the longest animation, so the label and icon have finished by then. The
    // icon's y isn't animated back; removeMe resets it through the start pose.
    UiAnimation::animate(m_background, "alpha", 0, 1000, 0, QEasingCurve::OutQuad, [this] { removeMe(); });
    UiAnimation::animate(m_icon, "scaleX", 0, 400);
    UiAnimation::animate(m_icon, "scaleY", 0, 400);
}

void DropZoneCrosshair::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setOpacity(prop(m_background, "alpha"));
    p.fillRect(r, QColor(0x0b, 0x3d, 0x5c, 200));

    // The crosshair: a ring with four ticks, scaled about its centre and
    // lifted into place.
    const double side = std::min(r.width(), r.height()) * 0.5;
    p.save();
    p.setOpacity(1.0);
    // Translating before scaling keeps the lift in widget pixels, whatever the icon's scale.
    p.translate(r.center().x(), r.center().y() - side * 0.1 + prop(m_icon, "y", 0));
    p.scale(prop(m_icon, "scaleX"), prop(m_icon, "scaleY"));
    QPen pen(QColor(0x16, 0xac, 0xa3), std::max(2.0, side / 14));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), side / 3, side / 3);
    // Each tick runs from half the side in to a sixth, crossing the ring at a third. For a side of
    // 120 that is 60 to 20, with the ring at 40.
    p.drawLine(QPointF(-side / 2, 0), QPointF(-side / 6, 0));
    p.drawLine(QPointF(side / 6, 0), QPointF(side / 2, 0));
    p.drawLine(QPointF(0, -side / 2), QPointF(0, -side / 6));
    p.drawLine(QPointF(0, side / 6), QPointF(0, side / 2));
    p.restore();

    paintLabel(p, m_label, int(r.height() / 10));
}
