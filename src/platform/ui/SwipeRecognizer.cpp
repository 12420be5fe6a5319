#include "platform/ui/SwipeRecognizer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>

#include <cmath>

SwipeRecognizer::SwipeRecognizer(QWidget *widget) : QObject(widget), m_widget(widget)
{
    // Presses on children never reach the widget itself, so the recogniser listens application-wide
    // and keeps what lands inside the widget.
    qApp->installEventFilter(this);
}

SwipeRecognizer::~SwipeRecognizer()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool SwipeRecognizer::covers(QObject *obj) const
{
    if (!m_widget || !obj || !obj->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(obj);
    return w == m_widget || m_widget->isAncestorOf(w);
}

void SwipeRecognizer::begin(const QPointF &globalPos)
{
    m_tracking = true;
    m_start = globalPos;
    m_clock.start();
}

void SwipeRecognizer::end(const QPointF &globalPos)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    if (!m_widget || !m_widget->isVisible() || m_clock.elapsed() > m_maxDuration)
        return;
    const QPointF d = globalPos - m_start;
    if (std::abs(d.x()) < m_minDistance || std::abs(d.x()) < 2 * std::abs(d.y()))
        return;
    const Direction dir = d.x() < 0 ? Left : Right;
    emit swiped(dir);
    if (dir == Left)
        emit swipedLeft();
    else
        emit swipedRight();
}

bool SwipeRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (covers(watched)) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && me->source() == Qt::MouseEventNotSynthesized)
                begin(me->globalPosition());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (covers(watched)) {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && me->source() == Qt::MouseEventNotSynthesized)
                end(me->globalPosition());
        }
        break;
    case QEvent::TouchBegin:
        if (covers(watched)) {
            auto *te = static_cast<QTouchEvent *>(event);
            if (te->pointCount() == 1)
                begin(te->point(0).globalPosition());
        }
        break;
    case QEvent::TouchEnd:
        if (covers(watched)) {
            auto *te = static_cast<QTouchEvent *>(event);
            if (te->pointCount() >= 1)
                end(te->point(0).globalPosition());
        }
        break;
    case QEvent::TouchCancel:
        m_tracking = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
