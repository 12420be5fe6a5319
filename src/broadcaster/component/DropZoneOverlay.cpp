/*
 * Provides what the drop overlays share: property-holding parts, repainting when a part changes,
 * label drawing and the final hiding. It starts hidden and ignores the mouse. Subclasses supply
 * the start pose, animations and painting.
 */
#include "broadcaster/component/DropZoneOverlay.h"

#include <QEvent>
#include <QPainter>

DropZoneOverlay::DropZoneOverlay(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

QObject *DropZoneOverlay::makePart(const char *name, QObject *parent)
{
    auto *part = new QObject(parent ? parent : this);
    part->setObjectName(QString::fromLatin1(name));
    // The filter is what links a property change on this part to a repaint.
    part->installEventFilter(this);
    return part;
}

double DropZoneOverlay::prop(const QObject *part, const char *name, double def)
{
    const QVariant v = part->property(name);
    // A property that was never set gives the default.
    return v.isValid() ? v.toDouble() : def;
}

void DropZoneOverlay::setLabelShown(bool on)
{
    if (on == m_labelShown)
        return;
    m_labelShown = on;
    update();
}

void DropZoneOverlay::removeMe()
{
    hide();
    m_includeInLayout = false;
    // Virtual, so each subclass resets its own parts for the next showing.
    setStartPose();
}

bool DropZoneOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DynamicPropertyChange)
        update();
    return QWidget::eventFilter(watched, event);
}

void DropZoneOverlay::paintLabel(QPainter &painter, const QObject *label, int pixelSize)
{
    if (!m_labelShown)
        return;
    // The opacity, pen and font stay changed on the painter, so callers draw the label last.
    painter.setOpacity(prop(label, "alpha"));
    painter.setPen(Qt::white);
    QFont f = font();
    f.setPixelSize(std::max(10, pixelSize));
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(QRectF(rect()).adjusted(4, 0, -4, -6), Qt::AlignHCenter | Qt::AlignBottom,
                     label->property("text").toString());
}
