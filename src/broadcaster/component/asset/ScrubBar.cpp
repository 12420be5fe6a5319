#include "broadcaster/component/asset/ScrubBar.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ScrubBar::ScrubBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scrubBar"));
    setMinimumSize(60, 14);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(22);
}

void ScrubBar::setDuration(double seconds)
{
    m_duration = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    update();
}

void ScrubBar::setValue(double seconds)
{
    if (m_dragging || !std::isfinite(seconds))
        return;
    m_value = seconds;
    update();
}

void ScrubBar::setLoaded(double fraction)
{
    m_loaded = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
    update();
}

QRectF ScrubBar::trackRect() const
{
    const double h = 8;
    return QRectF(h / 2 + 2, (height() - h) / 2, width() - h - 4, h);
}

double ScrubBar::valueAt(double x) const
{
    const QRectF t = trackRect();
    if (m_duration <= 0 || t.width() <= 0)
        return 0;
    return std::clamp((x - t.left()) / t.width(), 0.0, 1.0) * m_duration;
}

void ScrubBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF t = trackRect();
    const double r = t.height() / 2;
    if (!isEnabled())
        p.setOpacity(0.5);
    p.setPen(QPen(QColor(0, 0, 0, 160), 1));
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawRoundedRect(t, r, r);
    p.setPen(Qt::NoPen);
    if (m_loaded > 0) {
        p.setBrush(QColor(0x5a, 0x5a, 0x5a));
        p.drawRoundedRect(QRectF(t.left(), t.top(), t.width() * m_loaded, t.height()), r, r);
    }
    const double played = m_duration > 0 ? std::clamp(m_value / m_duration, 0.0, 1.0) : 0;
    if (played > 0) {
        QLinearGradient g(t.topLeft(), t.bottomLeft());
        g.setColorAt(0, QColor(0x8f, 0xb5, 0xd3));
        g.setColorAt(1, QColor(0x4a, 0x78, 0x9c));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(t.left(), t.top(), std::max(t.height(), t.width() * played), t.height()), r,
                          r);
    }
    const double side = height() - 6;
    const QPointF c(t.left() + t.width() * played, height() / 2.0);
    QRadialGradient knob(c - QPointF(side / 6, side / 6), side / 2);
    knob.setColorAt(0, Qt::white);
    knob.setColorAt(1, QColor(0xb8, 0xb8, 0xb8));
    p.setBrush(knob);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.drawEllipse(c, side / 2, side / 2);
}

void ScrubBar::mousePressEvent(QMouseEvent *event)
{
    if (m_duration <= 0)
        return;
    m_dragging = true;
    m_value = valueAt(event->position().x());
    update();
}

void ScrubBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_value = valueAt(event->position().x());
    update();
}

void ScrubBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_value = valueAt(event->position().x());
    update();
    emit seekRequested(m_value);
}
