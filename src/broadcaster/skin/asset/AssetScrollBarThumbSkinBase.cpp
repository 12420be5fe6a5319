/*
 * Paints the thumb as a stack of translucent and solid rounded shapes, using the numbered fills
 * that the base class resets and applyState() adjusts for each state. All geometry is worked out
 * for a vertical thumb; for a horizontal one the painter is turned first, so both orientations
 * share the same drawing steps.
 */
#include "broadcaster/skin/asset/AssetScrollBarThumbSkinBase.h"

#include <QLinearGradient>
#include <QPainter>

AssetScrollBarThumbSkinBase::AssetScrollBarThumbSkinBase(Qt::Orientation orientation, QObject *parent)
    : AssetScrollBarPartSkin(parent), m_orientation(orientation)
{
    // Only the length along the bar is fixed as a minimum; the thickness is left open with 0.
    setMinimumSize(orientation == Qt::Vertical ? QSize(0, THUMB_LENGTH) : QSize(THUMB_LENGTH, 0));
    // Stops 1-2 the body, 3-4 the gloss; solid fills: shadow, rim, border, dark and light grip.
    setDrawnFills({{QColor(0xe4, 0xe6, 0xe9), 1},
                   {QColor(0xc3, 0xc7, 0xcc), 1},
                   {QColor(0xff, 0xff, 0xff), 0.7},
                   {QColor(0xff, 0xff, 0xff), 0.16}},
                  {{QColor(0, 0, 0), 0.1},
                   {QColor(0xff, 0xff, 0xff), 0.5},
                   {QColor(0x5c, 0x63, 0x6b), 0.8},
                   {QColor(0, 0, 0), 0.22},
                   {QColor(0xff, 0xff, 0xff), 0.6}});
}

void AssetScrollBarThumbSkinBase::applyState(const QString &state)
{
    if (state == QLatin1String("over")) {
        setStop(1, QColor(0xc7, 0xc7, 0xc7));
        setStop(2, QColor(0xb2, 0xb2, 0xb2));
        setStopAlpha(3, 0.55);
        setStopAlpha(4, 0.121);
        setSolidAlpha(2, 0.33);
    } else if (state == QLatin1String("down")) {
        setStop(1, QColor(0xbb, 0xbb, 0xbb));
        setStop(2, QColor(0x8b, 0x8b, 0x8b));
        setStopAlpha(3, 0.12);
        setStopAlpha(4, 0.0264);
        setSolidAlpha(2, 0.33);
    }
}

void AssetScrollBarThumbSkinBase::paint(QPainter &p, const QRect &rect)
{
    const bool vertical = m_orientation == Qt::Vertical;
    // Drawn as a vertical thumb; a horizontal one is the same turned.
    p.save();
    QRectF r = QRectF(rect).adjusted(1, 1, -1, -1);
    if (!vertical) {
        // From the bottom left corner, turned by -90 degrees, local x runs up the bar's thickness
        // and local y runs right along its length. A 30 x 15 thumb is thus drawn as 15 x 30, and
        // its local left side ends up at the bottom.
        p.translate(rect.topLeft() + QPointF(0, rect.height()));
        p.rotate(-90);
        r = QRectF(1, 1, rect.height() - 2, rect.width() - 2);
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const qreal radius = qMin(r.width(), r.height()) / 2;
    // Captures r by reference after any turn, so both gradients run across the thickness, over the
    // full width of r and not just the shape being filled.
    auto across = [&r](const Fill &a, const Fill &b) {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, a.drawn());
        g.setColorAt(1, b.drawn());
        return g;
    };
    p.setBrush(solidFill(1).drawn()); // shadow
    p.drawRoundedRect(r.translated(0.5, 0.5), radius, radius);
    p.setBrush(solidFill(2).drawn()); // rim
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(solidFill(3).drawn()); // border
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The border shape is inset by 0.5 and the body by 1.5, which leaves a border one pixel wide.
    // The corner radius shrinks by the same 1.5 and is kept from going negative on a tiny thumb.
    const QRectF body = r.adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal inner = qMax<qreal>(0, radius - 1.5);
    p.setBrush(across(gradientStop(1), gradientStop(2)));
    p.drawRoundedRect(body, inner, inner);
    p.setBrush(across(gradientStop(3), gradientStop(4)));
    // The gloss covers only the left half of the body, so it reaches just the first part of its
    // gradient.
    p.drawRoundedRect(QRectF(body.left(), body.top(), body.width() / 2, body.height()), inner, inner);
    // The grip: two short lines across the middle.
    const qreal cy = r.center().y();
    const qreal w = body.width() * 0.5;
    // For a 15 x 30 thumb the body is 10 wide and the middle is at y = 15: the dark line is 5 wide
    // at y = 13, and the light one follows at y = 15.
    const QRectF line(r.center().x() - w / 2, cy - 2, w, 1);
    p.setBrush(solidFill(4).drawn());
    p.drawRect(line);
    p.setBrush(solidFill(5).drawn());
    p.drawRect(line.translated(0, 2));
    p.restore();
}
