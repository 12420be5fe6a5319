#include "platform/ui/SkinPart.h"

#include <QPainter>

SkinPart::SkinPart(QWidget *parent, Painter painter) : QWidget(parent), m_painter(std::move(painter)) {}

void SkinPart::setPainter(Painter painter)
{
    m_painter = std::move(painter);
    update();
}

void SkinPart::paintEvent(QPaintEvent *)
{
    if (!m_painter)
        return;
    QPainter p(this);
    m_painter(p, rect());
}
