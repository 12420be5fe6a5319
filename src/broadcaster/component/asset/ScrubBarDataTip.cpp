/*
 * Sizes itself to its text and paints a shadowed, rounded ground behind a child label.
 */
#include "broadcaster/component/asset/ScrubBarDataTip.h"

#include <QLabel>
#include <QPainter>

ScrubBarDataTip::ScrubBarDataTip(QWidget *parent) : QWidget(parent), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("dataTip"));
    // The tip lies over other widgets near the pointer, so mouse events pass through it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setObjectName(QStringLiteral("labelDisplay"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
}

void ScrubBarDataTip::setValue(const QString &text)
{
    m_label->setText(text);
    // The extra room covers the label's margins: a 30 x 14 hint makes a 46 x 22 tip, in which
    // resizeEvent() leaves the label 40 x 18.
    const QSize want = m_label->sizeHint() + QSize(16, 8);
    resize(want.expandedTo(minimumSize()));
}

QString ScrubBarDataTip::value() const
{
    return m_label->text();
}

void ScrubBarDataTip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect().adjusted(2, 1, -4, -3));
}

void ScrubBarDataTip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Stops 3 pixels short at the right and bottom, where the shadow, shifted by 2, shows.
    const QRectF ground = QRectF(rect()).adjusted(0.5, 0.5, -3, -3);
    // shadow
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(ground.translated(2, 2), 4, 4);
    p.setBrush(QColor(0x1d, 0x33, 0x48, 240));
    p.setPen(QPen(QColor(0x4f, 0x86, 0xb0), 1));
    p.drawRoundedRect(ground, 4, 4);
}
