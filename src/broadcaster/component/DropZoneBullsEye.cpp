/*
 * Animates and paints a bull's-eye drop target with a dimmed background and a label. The parts are
 * plain objects that hold numbers: the animations write their properties, the base class repaints
 * on each change, and paintEvent turns the numbers into opacity and scale. The animations don't
 * show the widget, so whoever starts animateOn must also show it. Fading out ends by hiding it and
 * restoring the start pose.
 */
#include "broadcaster/component/DropZoneBullsEye.h"

#include "platform/ui/UiAnimation.h"

#include <QPainter>

DropZoneBullsEye::DropZoneBullsEye(QWidget *parent) : DropZoneOverlay(parent)
{
    m_popup = makePart("dropZonePopup", this);
    m_background = makePart("backgroundRect", this);
    m_graphic = makePart("bullsEye_graphic", m_popup);
    m_darkCircle = makePart("darkCircle2", m_popup);
    m_label = makePart("BullsEyeLabel", m_popup);
    m_label->setProperty("text", tr("Drop here to put on air"));
    // Comes last because the pose writes to parts that must already exist.
    setStartPose();
}

void DropZoneBullsEye::setStartPose()
{
    UiAnimation::set(m_background, "alpha", 0);
    UiAnimation::set(m_graphic, "scaleX", 0);
    UiAnimation::set(m_graphic, "scaleY", 0);
    UiAnimation::set(m_graphic, "alpha", 0);
    UiAnimation::set(m_label, "alpha", 0);
    UiAnimation::set(m_darkCircle, "scaleX", 0);
    UiAnimation::set(m_darkCircle, "scaleY", 0);
}

void DropZoneBullsEye::animateOn()
{
    UiAnimation::animate(m_background, "alpha", 0.45, 500);
    UiAnimation::animate(m_graphic, "scaleX", 0.7, 1000, 0, QEasingCurve::OutBounce);
    UiAnimation::animate(m_graphic, "scaleY", 0.7, 1000, 0, QEasingCurve::OutBounce);
    UiAnimation::animate(m_graphic, "alpha", 0.9, 1000);
    UiAnimation::animate(m_darkCircle, "scaleX", 0.65, 1000, 200, QEasingCurve::OutExpo);
    UiAnimation::animate(m_darkCircle, "scaleY", 0.65, 1000, 200, QEasingCurve::OutExpo);
    UiAnimation::animate(m_label, "alpha", 1, 1000, 500);
}

void DropZoneBullsEye::animateOff()
{
    // The end of this fade hides the whole overlay. The ring and centre scales reach 0 within the
    // same 500, so nothing is cut off in view.
    UiAnimation::animate(m_background, "alpha", 0, 500, 0, QEasingCurve::OutQuad, [this] { removeMe(); });
    UiAnimation::animate(m_graphic, "scaleX", 0, 500);
    UiAnimation::animate(m_graphic, "scaleY", 0, 500);
    UiAnimation::animate(m_graphic, "alpha", 0, 1000);
    UiAnimation::animate(m_label, "alpha", 0, 100);
    UiAnimation::animate(m_darkCircle, "scaleX", 0, 300);
    UiAnimation::animate(m_darkCircle, "scaleY", 0, 300);
}

void DropZoneBullsEye::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    p.setOpacity(prop(m_background, "alpha"));
    p.fillRect(r, Qt::black);

    // In a 200 by 300 tile the radius is 90.
    const double radius = std::min(r.width(), r.height()) * 0.45;
    const QPointF c = r.center();
    // Rings of the bull's-eye.
    p.save();
    p.setOpacity(prop(m_graphic, "alpha"));
    p.translate(c);
    p.scale(prop(m_graphic, "scaleX"), prop(m_graphic, "scaleY"));
    const QColor ring(0x16, 0xac, 0xa3);
    // Discs go from largest to smallest, each covering the middle of the one before: teal at full
    // radius, white at 0.7, teal at 0.4. A radius of 90 gives 90, 63 and 36 before the scale is
    // applied.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i % 2 ? QColor(Qt::white) : ring);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(0, 0), radius * (1 - i * 0.3), radius * (1 - i * 0.3));
    }
    p.restore();
    // The dark centre grows on its own curve.
    p.save();
    // restore brought back the background's opacity, which would leave the centre faint.
    p.setOpacity(1.0);
    p.translate(c);
    p.scale(prop(m_darkCircle, "scaleX"), prop(m_darkCircle, "scaleY"));
    p.setBrush(QColor(0x0b, 0x3d, 0x5c));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), radius * 0.3, radius * 0.3);
    p.restore();

    paintLabel(p, m_label, int(r.height() / 12));
}
