/*
 * Draws a loudspeaker and four bars of rising height, scaled to the widget's current size.
 * setBarAlpha stores one opacity per bar and schedules a repaint, and paintEvent reads the stored
 * values, so nothing is drawn outside the paint event.
 */
#include "broadcaster/skin/asset/VolumeSymbol.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

VolumeSymbol::VolumeSymbol(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("volumeSymbol"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VolumeSymbol::setBarAlpha(int bar, double alpha)
{
    if (bar < 0 || bar > 3 || m_alpha[bar] == alpha)
        return;
    m_alpha[bar] = alpha;
    update();
}

void VolumeSymbol::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Every length below derives from h. The drawing is 1.82 h wide (0.72 for the speaker, 1.1 for
    // the bars), so capping h at half the width keeps it inside: at width 100, h is at most 50 and
    // the drawing 91.
    const double h = std::min(height() * 0.62, width() * 0.5);
    const double top = (height() - h) / 2;
    const double barsWidth = h * 1.1;
    const double left = (width() - h * 0.72 - barsWidth) / 2;
    p.setPen(Qt::NoPen);
    // trapezoid1: the speaker's body; trapezoid2: its cone.
    p.setBrush(QColor(0xe6, 0xe6, 0xe6));
    p.drawRect(QRectF(left, top + h * 0.32, h * 0.26, h * 0.36));
    QPainterPath cone;
    cone.moveTo(left + h * 0.26, top + h * 0.32);
    cone.lineTo(left + h * 0.6, top);
    cone.lineTo(left + h * 0.6, top + h);
    cone.lineTo(left + h * 0.26, top + h * 0.68);
    cone.closeSubpath();
    p.setBrush(QColor(0xd0, 0xd0, 0xd0));
    p.drawPath(cone);
    const double gap = std::max(1.0, h * 0.06);
    const double barW = (barsWidth - 3 * gap) / 4;
    const double x0 = left + h * 0.72;
    for (int i = 0; i < 4; ++i) {
        // Heights climb from 0.5125 h for bar 0 to the full h for bar 3, all standing on the same
        // base line.
        const double bh = h * (0.35 + 0.65 * (i + 1) / 4);
        const QRectF bar(x0 + i * (barW + gap), top + h - bh, barW, bh);
        // The opaque dark bar goes under the gradient, so a bar with alpha 0 still shows as unlit.
        p.setBrush(QColor(0x4a, 0x4e, 0x54));
        p.drawRect(bar);
        const int a = int(std::lround(255 * m_alpha[i]));
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, QColor(0xd9, 0xea, 0xf7, a));
        g.setColorAt(0.5, QColor(0x8f, 0xb5, 0xd3, a));
        g.setColorAt(1, QColor(0x4a, 0x78, 0x9c, a));
        p.setBrush(g);
        p.drawRect(bar);
    }
}
