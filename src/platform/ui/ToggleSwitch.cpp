#include "platform/ui/ToggleSwitch.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    connect(this, &QAbstractButton::clicked, this, &ToggleSwitch::changed);
    connect(this, &QAbstractButton::toggled, this, &ToggleSwitch::selectedChanged);
}

void ToggleSwitch::setChromeColor(const QColor &c)
{
    m_chrome = c;
    update();
}

void ToggleSwitch::setAccentColor(const QColor &c)
{
    m_accent = c;
    update();
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    p.setPen(Qt::NoPen);
    QColor trackColor = isChecked() ? m_accent : m_chrome;
    if (!isEnabled())
        trackColor.setAlphaF(0.5);
    p.setBrush(trackColor);
    p.drawRoundedRect(track, radius, radius);
    const qreal d = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - d : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, d, d));
}
