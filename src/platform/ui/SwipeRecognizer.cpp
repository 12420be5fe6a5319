/*
 * Watches the application's mouse and touch events and turns a drag over one widget's tree into
 * swipe signals. The event filter hands a first press to press(), which asks the press filter and
 * starts tracking through begin(); the release goes to end(), which measures the drag and emits.
 * Events are only observed and travel on to their receivers.
 */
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

void SwipeRecognizer::press(QObject *watched, const QPointF &globalPos)
{
    if (m_pressSeen)
        return;
    // Set before the filter is asked: a rejected press stays rejected when the same event climbs
    // to a parent for which the filter would answer true.
    m_pressSeen = true;
    if (m_pressFilter && !m_pressFilter(static_cast<QWidget *>(watched))) {
        m_tracking = false;
        return;
    }
    begin(globalPos);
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
    // Cleared first, so the same release seen again at a parent widget emits nothing.
    m_tracking = false;
    if (!m_widget || !m_widget->isVisible() || m_clock.elapsed() > m_maxDuration)
        return;
    const QPointF d = globalPos - m_start;
    int offsetX = 0;
    int offsetY = 0;
    // With a fraction of 0.25 and a widget of 400 x 200, a drag of (-120, 60) passes 100 and 50
    // and gives (-1, 1).
    if (m_fraction > 0) {
        if (std::abs(d.x()) >= m_fraction * m_widget->width())
            offsetX = d.x() < 0 ? -1 : 1;
        if (std::abs(d.y()) >= m_fraction * m_widget->height())
            offsetY = d.y() < 0 ? -1 : 1;
    } else if (std::abs(d.x()) >= m_minDistance && std::abs(d.x()) >= 2 * std::abs(d.y())) {
        // With the default distance of 80, a drag of (90, 40) is a swipe, while (90, 50) is too
        // steep, as 90 is less than 2 * 50.
        offsetX = d.x() < 0 ? -1 : 1;
    }
    if (!offsetX && !offsetY)
        return;
    emit swipedOffsets(offsetX, offsetY);
    // A purely vertical swipe is reported by swipedOffsets() alone, since Direction knows just
    // left and right.
    if (!offsetX)
        return;
    const Direction dir = offsetX < 0 ? Left : Right;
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
            // Mouse events synthesized from touches are skipped, because the touch cases handle
            // that gesture already.
            if (me->button() == Qt::LeftButton && me->source() == Qt::MouseEventNotSynthesized)
                press(watched, me->globalPosition());
        }
        break;
    case QEvent::MouseButtonRelease:
        // Cleared wherever the release lands; if it waited for one inside the widget, the next
        // press would be ignored.
        m_pressSeen = false;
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
                press(watched, te->point(0).globalPosition());
        }
        break;
    case QEvent::TouchEnd:
        m_pressSeen = false;
        if (covers(watched)) {
            auto *te = static_cast<QTouchEvent *>(event);
            if (te->pointCount() >= 1)
                end(te->point(0).globalPosition());
        }
        break;
    case QEvent::TouchCancel:
        m_pressSeen = false;
        m_tracking = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
