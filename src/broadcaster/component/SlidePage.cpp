/*
 * Scales the stored image on each paint, so a resize needs no new picture.
 */
#include "broadcaster/component/SlidePage.h"

#include <QPainter>

void SlidePage::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // An 800 by 600 image in a 400 by 400 box becomes 400 by 300, drawn at y 50.
    const QSize fit = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target((width() - fit.width()) / 2, (height() - fit.height()) / 2, fit.width(), fit.height());
    p.drawImage(target, m_image);
}
