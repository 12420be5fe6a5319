/*
 * Stacks a heading label over a list view and replaces the view's own mouse handling with a plain
 * tap. The constructor joins model, renderer and view, then makes this widget the event filter of
 * the view's viewport. From there eventFilter keeps the pressed row in m_pressedRow and calls tap
 * when the left button is released over that same row. tap selects the row before it dispatches,
 * so a listener can read selectedIndex() while it handles the event.
 */
#include "broadcaster/component/MeetingList.h"

#include "broadcaster/component/renderer/InteractiveIconItemRenderer.h"
#include "broadcaster/event/ListDecoratorClickEvent.h"
#include "broadcaster/event/ListIconClickEvent.h"
#include "broadcaster/event/ListLabelClickEvent.h"
#include "broadcaster/model/MeetingListModel.h"
#include "broadcaster/skin/CustomListSkin.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableList.h"
#include "platform/ui/ViewStates.h"

#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
const QColor HEADING_COLOR(0x3b, 0x64, 0x85);
} // namespace

MeetingList::MeetingList(QWidget *parent, Host *host) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    heading = new QLabel(tr("My broadcasts"), this);
    heading->setObjectName(QStringLiteral("meetingListHeading"));
    heading->setTextFormat(Qt::PlainText);
    column->addWidget(heading);

    // Without a host argument the model takes the host held by the application cache at this
    // moment.
    m_model = new MeetingListModel(host ? host : ApplicationCache::host(), this);
    m_renderer = new InteractiveIconItemRenderer(this);
    m_listHost = new SkinnableList(this);
    m_listHost->setSkin(new CustomListSkin);
    // The rows lie on the pop-up's own background.
    m_listHost->setStyle(QStringLiteral("contentBackgroundAlpha"), 0.0);
    meetingList = m_listHost->view();
    meetingList->setObjectName(QStringLiteral("meetingList"));
    meetingList->setModel(m_model);
    meetingList->setItemDelegate(m_renderer);
    meetingList->setSelectionMode(QAbstractItemView::SingleSelection);
    meetingList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    meetingList->setFocusPolicy(Qt::NoFocus); // focus would pick a row by itself
    meetingList->setFrameShape(QFrame::NoFrame);
    // The view measures one row and reuses its size for the others, so the renderer has to give
    // all rows the same height.
    meetingList->setUniformItemSizes(true);
    meetingList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meetingList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // An item view receives its mouse events on the viewport, so a filter on the view itself would
    // miss them.
    meetingList->viewport()->installEventFilter(this);
    column->addWidget(m_listHost, 1);

    m_states = new ViewStates(this, {DeviceMetrics::PHONE, DeviceMetrics::TABLET}, DeviceMetrics::PHONE);
    if (DeviceMetrics::current().isTablet())
        m_states->setCurrentState(DeviceMetrics::TABLET);
    // Comes last because it reads both the heading and the state chosen just above.
    applyState();
}

int MeetingList::selectedIndex() const
{
    // Single selection leaves at most one entry here, so the first one is the answer.
    const QModelIndexList selected = meetingList->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QString MeetingList::currentState() const
{
    return m_states->currentState();
}

QRect MeetingList::rowRect(int row) const
{
    // The rectangle moves as the list scrolls, so ask for it when it is needed and don't store it.
    return meetingList->visualRect(m_model->index(row));
}

// Styles the heading for the current state. Tablet uses fixed values, a 40 pixel font and 48
// pixels of left padding, where phone scales 28 and 16 by the device metrics. In the style sheet
// %2 serves as both top and bottom padding, %3 is the right and %4 the left.
void MeetingList::applyState()
{
    const bool tablet = m_states->currentState() == DeviceMetrics::TABLET;
    const DeviceMetrics metrics = DeviceMetrics::current();
    QFont f = heading->font();
    f.setPixelSize(tablet ? 40 : metrics.scaledInt(28));
    f.setBold(true);
    heading->setFont(f);
    // Padding through the style sheet: a later repolish of the label keeps it.
    heading->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; padding: %2px %3px %2px %4px; }")
            .arg(HEADING_COLOR.name())
            .arg(metrics.scaledInt(14))
            .arg(metrics.scaledInt(16))
            .arg(tablet ? 48 : metrics.scaledInt(16)));
}

bool MeetingList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != meetingList->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    // The second press of a quick double tap arrives as this type and not as a press, so
    // m_pressedRow stays -1 and the release after it raises nothing: two fast taps on row 2 give
    // one event.
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    // The list's own press, drag and double-click handling stays out: a tap is the only gesture.
    auto *mouse = static_cast<QMouseEvent *>(event);
    mouse->accept();
    if (!meetingList->isEnabled())
        return true;
    const QPoint pos = mouse->position().toPoint();
    // Blank space below the rows gives an invalid index, hence row -1. The m_pressedRow >= 0 test
    // below keeps a press and release there from counting as a match of -1 with -1.
    const int row = meetingList->indexAt(pos).row();
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressedRow = mouse->button() == Qt::LeftButton ? row : -1;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const bool tapped = mouse->button() == Qt::LeftButton && m_pressedRow >= 0 && row == m_pressedRow;
        // Reset before tap runs the listeners, so each release uses up its press.
        m_pressedRow = -1;
        if (tapped)
            tap(row, pos);
    }
    return true;
}

void MeetingList::tap(int row, const QPoint &pos)
{
    // The dispatch doesn't depend on the selection changing, so tapping the row that is already
    // selected raises its event again.
    meetingList->setCurrentIndex(m_model->index(row));
    switch (m_renderer->hitTest(rowRect(row), pos)) {
    case InteractiveIconItemRenderer::Hit::Icon: {
        ListIconClickEvent e;
        EventDispatcher::dispatchEvent(meetingList, e);
        break;
    }
    case InteractiveIconItemRenderer::Hit::Decorator: {
        ListDecoratorClickEvent e;
        EventDispatcher::dispatchEvent(meetingList, e);
        break;
    }
    case InteractiveIconItemRenderer::Hit::Label: {
        ListLabelClickEvent e;
        EventDispatcher::dispatchEvent(meetingList, e);
        break;
    }
    }
}
