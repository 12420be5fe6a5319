/*
 * Lays a transparent child over a widget and draws a frame there when focus arrives by Tab,
 * Backtab or a shortcut. The event filter on the area decides when to show, hide or refit the
 * frame. showFrame() asks the two callbacks for the outline and colour and stores the results,
 * which paintEvent() then draws.
 */
#include "platform/ui/FocusHighlight.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QPainter>

namespace {
constexpr int kThickness = 2;

// The smallest rectangle holding every pixel of the outline that is not transparent.
QRect opaqueBounds(const QImage &image)
{
    // The bounds start inverted so that the first visible pixel sets all four; right stays -1 if
    // there is none. Both corners are inclusive: pixels from x 3 to 7 give a width of 5.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reads four bytes per pixel, so the outline has to be an image in a 32-bit ARGB format.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

FocusHighlight::FocusHighlight(QWidget *area, std::function<QImage()> outline, std::function<QColor()> colour)
    : QWidget(area), m_area(area), m_outline(std::move(outline)), m_colour(std::move(colour))
{
    setObjectName(QStringLiteral("focusHighlight"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    area->installEventFilter(this);
    hide();
}

bool FocusHighlight::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area) {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason)
                showFrame();
        } else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
            hide();
            // An empty frame makes paintEvent() draw nothing.
            m_frame = QRect();
        } else if (event->type() == QEvent::Resize && isVisible()) {
            // The overlay is in no layout, so it has to follow the area's size by hand. A resize
            // never brings up a hidden frame.
            showFrame();
        }
    }
    // The base filter returns false, so the area still receives its events.
    return QWidget::eventFilter(watched, event);
}

void FocusHighlight::showFrame()
{
    if (!m_area)
        return;
    auto *scrollArea = qobject_cast<QAbstractScrollArea *>(m_area.data());
    // The outline is the viewport's; the frame is drawn over the whole area.
    const QPoint offset = scrollArea ? scrollArea->viewport()->geometry().topLeft() : QPoint();
    QRect outline = m_outline ? opaqueBounds(m_outline()) : QRect();
    // Without a visible outline the frame goes round the whole area. Otherwise, for a viewport at
    // (0, 30), an outline starting at (5, 5) moves to (5, 35).
    outline = outline.isEmpty() ? m_area->rect() : outline.translated(offset);
    const QColor colour = m_colour ? m_colour() : QColor();
    m_color = colour.isValid() ? colour : QColor(0x3b, 0x60, 0x7d);
    // Has to come before rect() is used below, which must already have the new size.
    setGeometry(m_area->rect());
    // Inside the area, which clips its children.
    m_frame = outline.intersected(rect());
    show();
    // Puts the frame above children the area has gained since.
    raise();
    update();
}

void FocusHighlight::paintEvent(QPaintEvent *)
{
    if (m_frame.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, kThickness);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal half = kThickness / 2.0;
    // The pen reaches 1 to each side of its path, so insetting by 1 keeps the whole line inside
    // the frame.
    p.drawRect(QRectF(m_frame).adjusted(half, half, -half, -half));
}
