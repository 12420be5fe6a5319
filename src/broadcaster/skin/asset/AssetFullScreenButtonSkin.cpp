/*
 * Draws four L-shaped corner marks in a centred square, using one loop for both directions.
 * m_leaving decides where each elbow sits and which way its arms run.
 */
#include "broadcaster/skin/asset/AssetFullScreenButtonSkin.h"

#include <QPainter>

AssetFullScreenButtonSkin::AssetFullScreenButtonSkin(bool leaving, QObject *parent)
    : ButtonSkinBase(States::Push, parent), m_leaving(leaving)
{
    setHasIcon(false);
    setHasLabel(false);
    setMinimumSize(QSize(24, 24));
}

void AssetFullScreenButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Integer arithmetic: a shorter side of 24 gives 72 / 5 = 14.
    const int side = qMin(rect.width(), rect.height()) * 3 / 5;
    const QRectF box(rect.center().x() - side / 2.0, rect.center().y() - side / 2.0, side, side);
    const double arm = side / 3.0;
    painter.setPen(QPen(QColor(0xe6, 0xe6, 0xe6), 2, Qt::SolidLine, Qt::SquareCap));
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        const QPointF c = corners[i];
        // sx and sy point from the corner towards the centre; the top left corner has 1, 1 and the
        // bottom right -1, -1.
        const double sx = (i == 0 || i == 3) ? 1 : -1, sy = i < 2 ? 1 : -1;
        // Leaving full screen draws the marks turned inwards.
        const QPointF o = m_leaving ? c + QPointF(sx * arm, sy * arm) : c;
        // When leaving, the elbow has moved inwards by one arm, so the arms run back out to the
        // square's edges.
        const double dx = m_leaving ? -sx : sx, dy = m_leaving ? -sy : sy;
        painter.drawLine(o, o + QPointF(dx * arm, 0));
        painter.drawLine(o, o + QPointF(0, dy * arm));
    }
}
