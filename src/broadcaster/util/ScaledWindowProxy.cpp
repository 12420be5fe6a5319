#include "broadcaster/util/ScaledWindowProxy.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace {

// Whether a shown widget with a graphics effect draws into the rectangle (window coordinates).
bool effectIn(QWidget *window, const QRect &rect)
{
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        QGraphicsEffect *effect = w->graphicsEffect();
        if (!effect || !effect->isEnabled() || !w->isVisible())
            continue;
        const QRect drawn = effect->boundingRectFor(QRectF(w->rect())).toAlignedRect();
        if (drawn.translated(w->mapTo(window, QPoint(0, 0))).intersects(rect))
            return true;
    }
    return false;
}

} // namespace

void ScaledWindowProxy::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QWidget *content = this->widget();
    if (!content)
        return;
    const QRect exposed = (option->exposedRect & rect()).toAlignedRect() & content->rect();
    if (exposed.isEmpty())
        return;
    // Without an effect in the way the window paints straight through the scale: a video picture's
    // tile costs no extra pass. The window itself carries none (a pop-up's fade sits on its proxy).
    if (!content->graphicsEffect() && !effectIn(content, exposed)) {
        QGraphicsProxyWidget::paint(painter, option, widget);
        return;
    }
    QImage picture(exposed.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    content->render(&picture, QPoint(0, 0), QRegion(exposed));
    painter->drawImage(QRectF(exposed), picture);
}

QGraphicsProxyWidget *ScaledWindowProxy::newProxyWidget(const QWidget *)
{
    return new ScaledWindowProxy;
}
