#include "broadcaster/util/ScaledWindowProxy.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

void ScaledWindowProxy::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    QWidget *content = widget();
    if (!content)
        return;
    const QRect exposed = (option->exposedRect & rect()).toAlignedRect() & content->rect();
    if (exposed.isEmpty())
        return;
    if (m_buffer.width() < exposed.width() || m_buffer.height() < exposed.height())
        m_buffer = QImage(exposed.size().expandedTo(m_buffer.size()), QImage::Format_ARGB32_Premultiplied);
    const QRect target(QPoint(0, 0), exposed.size());
    {
        QPainter clear(&m_buffer);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        clear.fillRect(target, Qt::transparent);
    }
    content->render(&m_buffer, QPoint(0, 0), QRegion(exposed));
    painter->drawImage(QRectF(exposed), m_buffer, QRectF(target));
}

QGraphicsProxyWidget *ScaledWindowProxy::newProxyWidget(const QWidget *)
{
    return new ScaledWindowProxy;
}
