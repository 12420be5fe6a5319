#include "broadcaster/component/asset/VolumeBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <cmath>

VolumeBar::VolumeBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("volumeBar"));
    setMinimumSize(40, 28);
    setCursor(Qt::PointingHandCursor);
}

double VolumeBar::barAlpha(int i, double v)
{
    const double b = 0.25 * i;
    if (v <= b)
        return 0;
    if (v >= b + 0.25)
        return 1;
    return (v - b) * 4;
}

void VolumeBar::setVolume(double volume)
{
    if (!std::isfinite(volume))
        return;
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == m_volume)
        return;
    m_volume = volume;
    update();
    emit volumeChanged(volume);
}

void VolumeBar::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    update();
    emit mutedChanged(muted);
}

void VolumeBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.5);
    const double h = height() * 0.6, top = (height() - h) / 2, left = 4;
    // The speaker.
    QPainterPath speaker;
    speaker.moveTo(left, top + h * 0.32);
    speaker.lineTo(left + h * 0.3, top + h * 0.32);
    speaker.lineTo(left + h * 0.62, top);
    speaker.lineTo(left + h * 0.62, top + h);
    speaker.lineTo(left + h * 0.3, top + h * 0.68);
    speaker.lineTo(left, top + h * 0.68);
    speaker.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe6, 0xe6, 0xe6));
    p.drawPath(speaker);
    const double v = shownVolume();
    const double barW = std::max(2.0, (width() - left - h * 0.75 - 4) / 4 - 2);
    for (int i = 0; i < 4; ++i) {
        const double bh = h * (0.35 + 0.65 * (i + 1) / 4);
        const QRectF bar(left + h * 0.75 + i * (barW + 2), top + h - bh, barW, bh);
        p.setBrush(QColor(0x50, 0x50, 0x50));
        p.drawRect(bar);
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        const int a = int(std::lround(255 * barAlpha(i, v)));
        g.setColorAt(0, QColor(0xd9, 0xea, 0xf7, a));
        g.setColorAt(0.5, QColor(0x8f, 0xb5, 0xd3, a));
        g.setColorAt(1, QColor(0x4a, 0x78, 0x9c, a));
        p.setBrush(g);
        p.drawRect(bar);
    }
}

void VolumeBar::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
    m_moved = false;
}

void VolumeBar::mouseMoveEvent(QMouseEvent *event)
{
    const int dx = event->position().toPoint().x() - m_pressAt.x();
    if (!m_moved && std::abs(dx) < 4)
        return;
    m_moved = true;
    setMuted(false);
    setVolume(double(event->position().x()) / std::max(1, width()));
}

void VolumeBar::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_moved)
        setMuted(!m_muted);
}

void VolumeBar::wheelEvent(QWheelEvent *event)
{
    setMuted(false);
    setVolume(m_volume + (event->angleDelta().y() > 0 ? 0.1 : -0.1));
}
