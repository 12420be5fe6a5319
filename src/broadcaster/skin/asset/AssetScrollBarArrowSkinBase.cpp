/*
 * Draws an arrow button in two layers: paint() fills the background on the host, and a separate
 * child part draws the triangle through paintArrow(). The background reads its colours from the
 * numbered fills of the base class, which applyState() adjusts for hover and press. The triangle's
 * colours do not depend on the state; they come from the "symbolColor" style, read afresh at each
 * paint, or from the two constants.
 */
#include "broadcaster/skin/asset/AssetScrollBarArrowSkinBase.h"

#include "platform/ui/SkinPart.h"
#include "platform/ui/StyleSheet.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kArrowFill1(0x5a, 0x60, 0x68);
const QColor kArrowFill2(0x2c, 0x31, 0x37);
} // namespace

AssetScrollBarArrowSkinBase::AssetScrollBarArrowSkinBase(Direction direction, QObject *parent)
    : AssetScrollBarPartSkin(parent), m_direction(direction)
{
    // Stops 1-2 the face; solid fills: the base under it and the border.
    setDrawnFills({{QColor(0xf4, 0xf5, 0xf7), 0.85}, {QColor(0xd5, 0xd9, 0xde), 0.85}},
                  {{QColor(0xff, 0xff, 0xff), 1}, {QColor(0, 0, 0), 0.3}});
}

void AssetScrollBarArrowSkinBase::attached()
{
    AssetScrollBarPartSkin::attached();
    // A part of its own, so the tint of the background leaves the arrow's colours alone.
    auto *arrow = new SkinPart(hostComponent(), [this](QPainter &p, const QRect &r) { paintArrow(p, r); });
    // The arrow lies over the button, so without this it would take the hover and press events
    // meant for the host.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    addPart(QStringLiteral("arrow"), arrow);
}

void AssetScrollBarArrowSkinBase::applyState(const QString &state)
{
    // stateChanged() has just restored the drawn values, so "up" and "disabled" need no branch,
    // and each branch lists only what differs. The hovered face, for example, keeps its alpha of
    // 0.85, while the pressed one goes to 1.
    if (state == QLatin1String("over")) {
        setStop(1, QColor(0xbb, 0xbb, 0xbb));
        setStop(2, QColor(0x9f, 0xa0, 0xa1));
        setSolidAlpha(2, 0.22);
    } else if (state == QLatin1String("down")) {
        setSolid(1, QColor(0xde, 0xeb, 0xff));
        setStop(1, QColor(0xd6, 0xd6, 0xd6));
        setStopAlpha(1, 1);
        setStop(2, QColor(0x88, 0x88, 0x88));
        setStopAlpha(2, 1);
        setSolidAlpha(2, 0.22);
    }
}

void AssetScrollBarArrowSkinBase::styleChanged(const QString &name)
{
    AssetScrollBarPartSkin::styleChanged(name);
    // The arrow is a widget of its own, so it needs its own repaint; part() may find none if the
    // style changes before attached() has run.
    if (name == QLatin1String("symbolColor"))
        if (QWidget *arrow = part(QStringLiteral("arrow")))
            arrow->update();
}

QColor AssetScrollBarArrowSkinBase::arrowFill1() const
{
    // A valid symbol colour is returned by both arrowFill1() and arrowFill2(), which turns the
    // arrow's gradient into one flat colour.
    const QVariant symbol = style(QStringLiteral("symbolColor"));
    return symbol.isValid() ? StyleSheet::toColor(symbol) : kArrowFill1;
}

QColor AssetScrollBarArrowSkinBase::arrowFill2() const
{
    const QVariant symbol = style(QStringLiteral("symbolColor"));
    return symbol.isValid() ? StyleSheet::toColor(symbol) : kArrowFill2;
}

void AssetScrollBarArrowSkinBase::paint(QPainter &p, const QRect &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Half a pixel in on each side, the one-pixel border pen runs along pixel centres and stays
    // within the rectangle.
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(solidFill(1).drawn());
    p.drawRoundedRect(r, 2, 2);
    const bool vertical = m_direction == Direction::Up || m_direction == Direction::Down;
    // The face shades across the bar's thickness, not along it: left to right for up and down
    // arrows, top to bottom for left and right ones.
    QLinearGradient face(r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
    face.setColorAt(0, gradientStop(1).drawn());
    face.setColorAt(1, gradientStop(2).drawn());
    p.setBrush(face);
    // The face is one pixel smaller on each side, so a rim of the base remains visible between it
    // and the border.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 1.5, 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(solidFill(2).drawn(), 1));
    p.drawRoundedRect(r, 2, 2);
    p.restore();
}

void AssetScrollBarArrowSkinBase::paintArrow(QPainter &p, const QRect &rect) const
{
    const QRectF r(rect);
    // The triangle is s wide at its base and s / 2 high. In a 15 x 15 button s is 7.5, so the up
    // arrow has its base from (3.75, 9.375) to (11.25, 9.375) and its tip at (7.5, 5.625).
    const qreal s = qMin(r.width(), r.height()) * 0.5;
    const QPointF c = r.center();
    QPainterPath arrow;
    switch (m_direction) {
    case Direction::Up:
        arrow.moveTo(c.x() - s / 2, c.y() + s / 4);
        arrow.lineTo(c.x() + s / 2, c.y() + s / 4);
        arrow.lineTo(c.x(), c.y() - s / 4);
        break;
    case Direction::Down:
        arrow.moveTo(c.x() - s / 2, c.y() - s / 4);
        arrow.lineTo(c.x() + s / 2, c.y() - s / 4);
        arrow.lineTo(c.x(), c.y() + s / 4);
        break;
    case Direction::Left:
        arrow.moveTo(c.x() + s / 4, c.y() - s / 2);
        arrow.lineTo(c.x() + s / 4, c.y() + s / 2);
        arrow.lineTo(c.x() - s / 4, c.y());
        break;
    case Direction::Right:
        arrow.moveTo(c.x() - s / 4, c.y() - s / 2);
        arrow.lineTo(c.x() - s / 4, c.y() + s / 2);
        arrow.lineTo(c.x() + s / 4, c.y());
        break;
    }
    arrow.closeSubpath();
    // The gradient spans the triangle's own bounds, so both colours are reached in full at any
    // button size and in all four directions.
    QLinearGradient fill(arrow.boundingRect().topLeft(), arrow.boundingRect().bottomLeft());
    fill.setColorAt(0, arrowFill1());
    fill.setColorAt(1, arrowFill2());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(arrow);
    p.restore();
}
