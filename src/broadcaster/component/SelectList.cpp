/*
 * Wraps a list widget in a pop-up and fills it with the labels of a provider's items.
 * setDataProvider() follows the provider's changed signal, and each such change rebuilds all rows
 * through fill(). A move of the current row is reported as change() with the old and new index,
 * while a rebuild is silent.
 */
#include "broadcaster/component/SelectList.h"

#include "broadcaster/model/ValueObjectList.h"
#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/DeviceMetrics.h"

#include <QListWidget>
#include <QVBoxLayout>

SelectList::SelectList(QWidget *parent) : PopUpContainer(parent)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("selectListBackground"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#selectListBackground { background: #2b2b2b; border: 1px solid #111;"
                                      " border-radius: 6px; }"));
    m_list = new QListWidget(box);
    m_list->setObjectName(QStringLiteral("selectListDisplay"));
    m_list->setFrameShape(QFrame::NoFrame);
    // Rows can still be tapped, but the list does not take the keyboard focus.
    m_list->setFocusPolicy(Qt::NoFocus);
    const DeviceMetrics metrics = DeviceMetrics::current();
    m_list->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, int(metrics.fontSize(22))));
    m_list->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; color: white; }"
                       "QListWidget::item { padding: %1px; border-bottom: 1px solid #3c3c3c; }"
                       "QListWidget::item:selected { background: #586c7c; }")
            .arg(metrics.scaledInt(8)));
    AssetScrollerSkin::dress(m_list, metrics.scaleFactor());
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_list);
    setContent(box);
    // Qt's int overload gives just the new row, so the old one is remembered. A first pick of row
    // 2 sends change(-1, 2), and then row 5 sends change(2, 5).
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        const int old = m_lastIndex;
        m_lastIndex = row;
        emit change(old, row);
    });
}

void SelectList::setDataProvider(ValueObjectList *list)
{
    // Without this, a later change in the former provider would still trigger a rebuild.
    if (m_dataProvider)
        disconnect(m_dataProvider, nullptr, this, nullptr);
    m_dataProvider = list;
    if (list)
        connect(list, &ValueObjectList::changed, this, &SelectList::fill);
    // Filled at once; a null provider leaves the list empty.
    fill();
}

void SelectList::fill()
{
    // Clearing can move the current row, which would go out as a choice. With the signals blocked
    // the handler does not run, so m_lastIndex is reset by hand.
    const QSignalBlocker block(m_list);
    m_list->clear();
    m_lastIndex = -1;
    if (!m_dataProvider)
        return;
    for (int i = 0; i < m_dataProvider->size(); ++i)
        m_list->addItem(m_dataProvider->at(i)->label());
}

int SelectList::selectedIndex() const
{
    return m_list->currentRow();
}
