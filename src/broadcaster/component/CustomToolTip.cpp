/*
 * Draws a translucent tip with one label and places it over the window of an anchor widget. Once
 * shown, the tip watches the anchor through an event filter and deletes itself on a timer or an
 * anchor event, whichever comes first. A caller must therefore not keep a plain pointer to it
 * after showNear.
 */
#include "broadcaster/component/CustomToolTip.h"

#include "broadcaster/util/AppFonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

CustomToolTip::CustomToolTip(QWidget *parent) : QFrame(parent), m_tipLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("customToolTip"));
    // Lets the pointer reach the anchor below; a tip that took the mouse could cause the Leave
    // event that deletes it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->setTextFormat(Qt::PlainText);
    // The whole tip at opacity 0.7: its label's white as well as its black box.
    m_tipLabel->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 178); background: transparent;"));
    layout->addWidget(m_tipLabel);
    setToolTipFontSize(m_fontSize);
}

QString CustomToolTip::text() const
{
    return m_tipLabel->text();
}

void CustomToolTip::setTextManually(const QString &text)
{
    m_tipLabel->setText(text);
}

void CustomToolTip::setToolTipFontSize(int size)
{
    m_fontSize = size;
    m_tipLabel->setFont(AppFonts::font(QStringLiteral("HelveticaNeueLight"), size));
    emit toolTipFontSizeChanged();
}

void CustomToolTip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor black(0, 0, 0, int(255 * OPACITY));
    p.setPen(QPen(black, 1, Qt::SolidLine));
    p.setBrush(black);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

void CustomToolTip::showNear(QWidget *anchor, const QPoint &pos)
{
    QWidget *window = anchor->window();
    setParent(window);
    QPoint at = anchor->mapTo(window, pos) + QPoint(8, 16);
    // The inner qMax keeps the upper bound from going negative when the tip is wider than the
    // window; it then starts at 0.
    at.setX(qBound(0, at.x(), qMax(0, window->width() - width())));
    at.setY(qBound(0, at.y(), qMax(0, window->height() - height())));
    move(at);
    // setParent hides a widget, so it must be shown again here.
    show();
    raise();
    anchor->installEventFilter(this);
    QTimer::singleShot(3000, this, &QObject::deleteLater);
}

bool CustomToolTip::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide || event->type() == QEvent::Wheel)
        deleteLater();
    // The anchor still gets its event.
    return false;
}
