/*
 * Covers a window with a tinted layer that swallows mouse presses, releases and wheel turns, and
 * reports each press through pressed().
 */
#include "platform/ui/ModalOverlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

ModalOverlay::ModalOverlay(QWidget *window) : QWidget(window), m_color(0, 0, 0, 64)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(window->rect());
    // A child widget does not follow its parent's size by itself, so the window's resizes are
    // watched. The window must not be null.
    window->installEventFilter(this);
}

void ModalOverlay::setColor(const QColor &color)
{
    m_color = color;
    update();
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    // A fully transparent layer paints nothing but still takes the input.
    if (m_color.alpha() == 0)
        return;
    QPainter p(this);
    p.fillRect(rect(), m_color);
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed();
}

void ModalOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void ModalOverlay::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
