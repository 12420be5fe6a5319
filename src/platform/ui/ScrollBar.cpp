/*
 * Holds a value within a range, shows it as the place of a thumb on a track, and turns clicks and
 * drags on the skin's parts back into values. Parts come in through partAdded(), which connects
 * the arrow buttons and installs this bar as event filter on the track and the thumb. Arrow, track
 * and thumb moves all end in userSet(), so scrolled tells of the user's moves alone, while
 * valueChanged also tells of changes made by setValue() or setRange().
 */
#include "platform/ui/ScrollBar.h"

#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableButton.h"

#include <QEvent>
#include <QMouseEvent>

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent)
    : SkinnableComponent(parent), m_orientation(orientation)
{
    connect(this, &SkinnableComponent::skinChanged, this, &ScrollBar::refreshState);
    refreshState();
}

void ScrollBar::setRange(int minimum, int maximum)
{
    m_min = minimum;
    // A maximum below the minimum gives an empty range, which also keeps the bounds in the order
    // qBound needs.
    m_max = qMax(minimum, maximum);
    const int clamped = qBound(m_min, m_value, m_max);
    if (clamped != m_value) {
        m_value = clamped;
        emit valueChanged(m_value);
    }
    refreshState();
    // Needed even when the value stayed the same, since both the length and the offset of the
    // thumb depend on the range.
    placeThumb();
}

void ScrollBar::setValue(int value)
{
    value = qBound(m_min, value, m_max);
    // Ends the round trip with a listener that sends the same value back, as Scroller::follow()
    // does after a scroll.
    if (value == m_value)
        return;
    m_value = value;
    placeThumb();
    emit valueChanged(value);
}

void ScrollBar::setFixedThumbSize(bool fixed)
{
    m_fixedThumbSize = fixed;
    placeThumb();
}

void ScrollBar::userSet(int value)
{
    // The value is compared after clamping, so an arrow press at the end of the range emits
    // nothing.
    const int before = m_value;
    setValue(value);
    if (m_value != before)
        emit scrolled(m_value);
}

void ScrollBar::refreshState()
{
    // What each state shows (the thumb, the arrows' enabling) is the skin's.
    const bool inactive = m_max <= m_min;
    // Disabled wins over an empty range.
    setSkinState(!isEnabled() ? STATE_DISABLED : inactive ? STATE_INACTIVE : STATE_NORMAL);
}

void ScrollBar::changeEvent(QEvent *event)
{
    SkinnableComponent::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refreshState();
}

int ScrollBar::along(const QPoint &p) const
{
    return m_orientation == Qt::Vertical ? p.y() : p.x();
}

// The page's share of the whole content, but no shorter than the thumb's own minimum and no longer
// than the track. With a track of 200, a range of 0 to 300 and a page step of 100, the span is 400
// and the thumb 50 long.
int ScrollBar::thumbLength(const QRect &track) const
{
    const int room = m_orientation == Qt::Vertical ? track.height() : track.width();
    QSize own = m_thumb ? m_thumb->minimumSize() : QSize();
    if (m_thumb && m_thumb->skin() && m_thumb->skin()->minimumSize().isValid())
        own = own.expandedTo(m_thumb->skin()->minimumSize());
    const int ownLength = m_orientation == Qt::Vertical ? own.height() : own.width();
    if (m_fixedThumbSize || m_max <= m_min)
        return qMin(room, qMax(ownLength, 1));
    // The visible share of the content.
    const int span = m_max - m_min + m_pageStep;
    return qMin(room, qMax(ownLength, int(qint64(room) * m_pageStep / qMax(1, span))));
}

QRect ScrollBar::thumbGeometry(const QRect &track) const
{
    const int length = thumbLength(track);
    const int room = (m_orientation == Qt::Vertical ? track.height() : track.width()) - length;
    // The value's share of the room the thumb leaves free. With a track of 200, a thumb of 50 and
    // value 150 in 0 to 300, the offset is 150 * 150 / 300 = 75. The 64-bit product keeps long
    // ranges from overflowing.
    const int offset = m_max > m_min ? int(qint64(room) * (m_value - m_min) / (m_max - m_min)) : 0;
    if (m_orientation == Qt::Vertical)
        return QRect(track.x(), track.y() + offset, track.width(), length);
    return QRect(track.x() + offset, track.y(), length, track.height());
}

void ScrollBar::placeThumb()
{
    if (m_thumb && m_track)
        m_thumb->setGeometry(thumbGeometry(m_track->geometry()));
}

void ScrollBar::partAdded(const QString &name, QWidget *part)
{
    auto *button = qobject_cast<SkinnableButton *>(part);
    if (!button)
        return;
    if (name == QLatin1String("track")) {
        m_track = button;
        m_trackObject = button;
        button->installEventFilter(this);
    } else if (name == QLatin1String("thumb")) {
        m_thumb = button;
        m_thumbObject = button;
        button->installEventFilter(this);
        button->raise();
    } else if (name == QLatin1String("decrementButton")) {
        m_decrement = button;
        connect(button, &SkinnableButton::clicked, this, [this]() { userSet(m_value - m_singleStep); });
    } else if (name == QLatin1String("incrementButton")) {
        m_increment = button;
        connect(button, &SkinnableButton::clicked, this, [this]() { userSet(m_value + m_singleStep); });
    }
    refreshState();
}

void ScrollBar::partRemoved(const QString &name, QWidget *part)
{
    Q_UNUSED(name);
    if (part)
        part->removeEventFilter(this);
    // The plain pointers must be cleared by hand, unlike the QPointers, or a later object at the
    // same address would pass for the part.
    if (part == m_trackObject)
        m_trackObject = nullptr;
    if (part == m_thumbObject)
        m_thumbObject = nullptr;
}

bool ScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched || (watched != m_trackObject && watched != m_thumbObject))
        return SkinnableComponent::eventFilter(watched, event);
    if (watched == m_trackObject && event->type() == QEvent::MouseButtonPress && m_thumb) {
        // A press on the track pages towards the press.
        const auto *me = static_cast<QMouseEvent *>(event);
        const int at = along(m_track->mapTo(this, me->position().toPoint()));
        const QRect thumb = m_thumb->geometry();
        const int start = m_orientation == Qt::Vertical ? thumb.top() : thumb.left();
        userSet(at < start ? m_value - m_pageStep : m_value + m_pageStep);
    } else if (watched == m_thumbObject && m_track) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *me = static_cast<QMouseEvent *>(event);
            m_dragging = true;
            // Where the thumb was grabbed, so that it does not jump to put its start under the
            // pointer.
            m_dragOffset = along(me->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        } else if (event->type() == QEvent::MouseMove && m_dragging) {
            const auto *me = static_cast<QMouseEvent *>(event);
            const QRect track = m_track->geometry();
            const int length = thumbLength(track);
            const int room = (m_orientation == Qt::Vertical ? track.height() : track.width()) - length;
            // The wanted thumb offset along the track. Grabbed at 10 with the pointer at 90 and
            // the track starting at 0, it is 80; with 150 free and a range of 0 to 300 the value
            // becomes 160.
            const int pos = along(m_thumb->mapTo(this, me->position().toPoint())) - m_dragOffset -
                            (m_orientation == Qt::Vertical ? track.top() : track.left());
            // A thumb that fills the track leaves no room to drag in and would mean a division by
            // zero.
            if (room > 0)
                userSet(m_min + int(qint64(qBound(0, pos, room)) * (m_max - m_min) / room));
        }
    }
    return SkinnableComponent::eventFilter(watched, event);
}
