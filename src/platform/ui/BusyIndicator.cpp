/*
 * Draws a ring of spokes of graded opacity and turns it by moving the grading on one spoke per
 * timer tick. The timer runs from the show event to the hide event.
 */
#include "platform/ui/BusyIndicator.h"

#include <QPainter>

namespace {
constexpr int kSpokes = 12;
}

BusyIndicator::BusyIndicator(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_timer.setInterval(80);
    // Twelve steps of 80 ms make one turn in about a second.
    connect(&m_timer, &QTimer::timeout, this, [this]() {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void BusyIndicator::setSymbolColor(const QColor &color)
{
    m_color = color;
    update();
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    QPen pen(m_color, qMax<qreal>(2.0, side / 12.0), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < kSpokes; ++i) {
        QColor c = m_color;
        // Adding kSpokes keeps the remainder from going negative. At step 5, spoke 5 is faintest
        // at 1/12, spoke 0 gets 8/12 and spoke 4 is opaque.
        c.setAlphaF(((i - m_step + kSpokes) % kSpokes + 1) / qreal(kSpokes));
        pen.setColor(c);
        p.setPen(pen);
        p.drawLine(QPointF(0, side * 0.22), QPointF(0, side * 0.42));
        p.rotate(360.0 / kSpokes);
    }
}
