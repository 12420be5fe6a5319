/*
 * Shows assets as list rows, some of them section headers that cannot be picked. setAssets() keeps
 * a copy of the records and adds one model row for each, so a row number is an index into both,
 * and the lookups depend on that. The event filter on the viewport stops presses on headers before
 * the view sees them, and pressRow() refuses the same rows when called from code.
 */
#include "broadcaster/component/SectionList.h"

#include "broadcaster/component/renderer/SectionListItemRenderer.h"
#include "broadcaster/skin/CustomListSkin.h"

#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>

SectionList::SectionList(QWidget *parent) : SkinnableList(parent), m_model(new QStandardItemModel(this))
{
    setSkin(new CustomListSkin);
    m_renderer = new SectionListItemRenderer(this);
    view()->setModel(m_model);
    view()->setItemDelegate(m_renderer);
    view()->setSelectionMode(QAbstractItemView::SingleSelection);
    view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view()->setUniformItemSizes(false);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view()->setFrameShape(QFrame::NoFrame);
    view()->viewport()->installEventFilter(this);
}

void SectionList::setAssets(const QList<Asset> &assets)
{
    m_assets = assets;
    m_model->clear();
    for (const Asset &a : assets) {
        // The field name is read here, so a new one takes effect with the next setAssets(). With a
        // name other than "section" no row becomes a header.
        const QString section = m_sectionField == QLatin1String("section") ? a.section : QString();
        auto *item = new QStandardItem(section.isEmpty() ? a.label : section);
        item->setData(section, SECTION_ROLE);
        item->setData(a.mimeType, MIME_ROLE);
        m_model->appendRow(item);
    }
}

bool SectionList::isHeaderAt(int row) const
{
    // The range test comes first, since callers pass -1 for no row and item() has nothing to
    // return there.
    return row >= 0 && row < m_assets.size() && !m_model->item(row)->data(SECTION_ROLE).toString().isEmpty();
}

int SectionList::selectedIndex() const
{
    const QModelIndexList rows = view()->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The pointer leads into m_assets and must not be kept across a setAssets() call.
const Asset *SectionList::selectedAsset() const
{
    const int row = selectedIndex();
    if (row < 0 || row >= m_assets.size() || isHeaderAt(row))
        return nullptr;
    return &m_assets.at(row);
}

void SectionList::pressRow(int row)
{
    if (row < 0 || row >= m_assets.size() || isHeaderAt(row))
        return;
    view()->setCurrentIndex(m_model->index(row, 0));
}

bool SectionList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()->viewport()) {
        // Qt sends a double-click in place of the second press, so both types have to be stopped
        // on a header.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A press on a header row never reaches the list's own selection.
            if (isHeaderAt(view()->indexAt(mouse->position().toPoint()).row()))
                return true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The release still goes on to the list after the signal.
            emit tapped();
        }
    }
    return SkinnableList::eventFilter(watched, event);
}

QStringList SectionList::rowLabels() const
{
    QStringList labels;
    labels.reserve(m_assets.size());
    for (const Asset &a : m_assets)
        labels << (a.section.isEmpty() ? a.label : a.section);
    return labels;
}
