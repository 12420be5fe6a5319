#include "broadcaster/component/MeetingList.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/renderer/InteractiveIconItemRenderer.h"
#include "broadcaster/model/Host.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/ViewStates.h"

#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// Rows draw themselves; the list paints no selection, hover or focus of its own.
class NoHighlightDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override {}
};

const QColor HEADING_COLOR(0x3b, 0x64, 0x85);
} // namespace

MeetingList::MeetingList(QWidget *parent, Host *host)
    : QWidget(parent), m_host(host ? host : ApplicationCache::host())
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    heading = new QLabel(tr("My broadcasts"), this);
    heading->setObjectName(QStringLiteral("meetingListHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setAutoFillBackground(true);
    QPalette band = heading->palette();
    band.setColor(QPalette::Window, HEADING_COLOR);
    band.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(band);
    column->addWidget(heading);

    meetingList = new QListWidget(this);
    meetingList->setObjectName(QStringLiteral("meetingList"));
    meetingList->setSelectionMode(QAbstractItemView::SingleSelection);
    meetingList->setFocusPolicy(Qt::NoFocus); // focus would pick a row by itself
    meetingList->setFrameShape(QFrame::NoFrame);
    meetingList->setItemDelegate(new NoHighlightDelegate(meetingList));
    meetingList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    meetingList->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    meetingList->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    meetingList->viewport()->setAutoFillBackground(false);
    column->addWidget(meetingList, 1);

    m_states =
        new ViewStates(this, {QStringLiteral("phone"), QStringLiteral("tablet")}, QStringLiteral("phone"));
    const BroadcasterConfig *config = ApplicationCache::configuration();
    if (config && config->deviceType() == AppConstants::DEVICE_TYPE_TABLET)
        m_states->setCurrentState(QStringLiteral("tablet"));
    applyState();

    if (m_host)
        connect(m_host, &Host::meetingListChanged, this, &MeetingList::rebuild);
    rebuild();
}

int MeetingList::selectedIndex() const
{
    const QList<QListWidgetItem *> selected = meetingList->selectedItems();
    return selected.isEmpty() ? -1 : meetingList->row(selected.first());
}

QString MeetingList::currentState() const
{
    return m_states->currentState();
}

void MeetingList::applyState()
{
    const bool tablet = m_states->currentState() == QLatin1String("tablet");
    QFont f = heading->font();
    f.setPixelSize(tablet ? 40 : 28);
    f.setBold(true);
    heading->setFont(f);
    heading->setContentsMargins(tablet ? 48 : 16, 14, 16, 14);
}

void MeetingList::rebuild()
{
    meetingList->clear();
    if (!m_host || !m_host->meetingList())
        return;
    for (const Meeting &meeting : *m_host->meetingList()) {
        auto *item = new QListWidgetItem(meetingList);
        auto *row = new InteractiveIconItemRenderer;
        row->setData(meeting);
        item->setSizeHint(QSize(meetingList->viewport()->width(), row->sizeHint().height()));
        meetingList->setItemWidget(item, row);
    }
}

void MeetingList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int width = meetingList->viewport()->width();
    for (int i = 0; i < meetingList->count(); ++i) {
        QListWidgetItem *item = meetingList->item(i);
        item->setSizeHint(QSize(width, item->sizeHint().height()));
    }
}
