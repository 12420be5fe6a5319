#include "broadcaster/skin/asset/PlayerDropShadow.h"

#include <QPainter>

PlayerDropShadow::PlayerDropShadow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dropShadow"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlayerDropShadow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Rings that darken inwards, a little down and right, as light from the top left casts it.
    for (int i = 0; i < SPREAD; ++i) {
        p.setBrush(QColor(0, 0, 0, 22));
        const QRectF r = QRectF(rect()).adjusted(i + 2, i + 2, -i, -i);
        p.drawRoundedRect(r, SPREAD - i + 1, SPREAD - i + 1);
    }
}
