#include "broadcaster/skin/CustomBorderSkin.h"

#include "platform/ui/StyleSheet.h"

#include <QPainter>
#include <QPainterPath>

CustomBorderSkin::CustomBorderSkin(QObject *parent) : BorderSkin(parent) {}

QPainterPath CustomBorderSkin::shape(const QRectF &r) const
{
    // Each radius at most half the shorter side, as a rounded rectangle allows.
    const qreal most = qMin(r.width(), r.height()) / 2;
    const qreal tl = qBound(0.0, qreal(tlCorner), most), tr = qBound(0.0, qreal(trCorner), most);
    const qreal bl = qBound(0.0, qreal(blCorner), most), br = qBound(0.0, qreal(brCorner), most);
    QPainterPath p;
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r.right(), r.bottom() - br);
    p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(r.left() + bl, r.bottom());
    p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(r.left(), r.top() + tl);
    p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}

void CustomBorderSkin::paint(QPainter &painter, const QRect &rect)
{
    // The base's drawing would be cleared at once, so only this shape is drawn.
    QColor fill = StyleSheet::toColor(style(QStringLiteral("backgroundColor")));
    if (!fill.isValid())
        fill = QColor(0, 0, 0);
    fill.setAlphaF(qBound(0.0, StyleSheet::toNumber(style(QStringLiteral("backgroundAlpha")), 1), 1.0));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape(QRectF(rect)));
}
