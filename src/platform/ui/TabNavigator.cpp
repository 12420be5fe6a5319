/*
 * Puts a row of toggle buttons above a QStackedWidget and keeps the two in step by index, tab i
 * belonging to page i. A click ends in setSelectedIndex(), which switches the page, redresses the
 * tab that lost the selection and the one that gained it, and then signals. dressTab() applies
 * selected state, style name and skin, and layoutTabs() computes the geometry, so a setter for
 * style or geometry stores its value and calls one of them.
 */
#include "platform/ui/TabNavigator.h"

#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableButton.h"

#include <QPainter>
#include <QStackedWidget>

TabNavigator::TabNavigator(QWidget *parent) : QWidget(parent), m_pages(new QStackedWidget(this))
{
    m_pages->setObjectName(QStringLiteral("pages"));
}

int TabNavigator::addTab(const QString &label, QWidget *page)
{
    const int index = m_tabs.size();
    auto *tab = new SkinnableButton(SkinnableButton::Kind::ToggleButton, this);
    tab->setObjectName(QStringLiteral("tab%1").arg(index));
    // The selected state is set by dressTab(). A tap on the current tab changes nothing in
    // setSelectedIndex(), so the button must not flip by itself.
    tab->setAutoToggle(false);
    tab->setLabel(label);
    tab->setFont(font());
    m_tabs.append(tab);
    m_pages->addWidget(page);
    connect(tab, &SkinnableButton::clicked, this, [this, tab]() { setSelectedIndex(m_tabs.indexOf(tab)); });
    // The first tab becomes selected without selectedIndexChanged, so a listener has to read
    // selectedIndex() for the starting state.
    if (m_selected < 0) {
        m_selected = 0;
        m_pages->setCurrentIndex(0);
    }
    dressTab(index);
    // A child added after its parent was shown stays hidden until it is shown itself.
    tab->show();
    layoutTabs();
    return index;
}

QWidget *TabNavigator::page(int index) const
{
    return m_pages->widget(index);
}

SkinnableButton *TabNavigator::tabButton(int index) const
{
    // An index out of range gives null, which the callers in this class test for.
    return m_tabs.value(index);
}

QString TabNavigator::tabLabel(int index) const
{
    SkinnableButton *tab = m_tabs.value(index);
    return tab ? tab->label() : QString();
}

void TabNavigator::setTabLabel(int index, const QString &label)
{
    if (SkinnableButton *tab = m_tabs.value(index))
        tab->setLabel(label);
}

void TabNavigator::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_tabs.size() || index == m_selected)
        return;
    const int before = m_selected;
    // Must change before the two dressTab() calls, which compare their index with m_selected.
    m_selected = index;
    m_pages->setCurrentIndex(index);
    dressTab(before);
    dressTab(index);
    emit selectedIndexChanged(index);
}

void TabNavigator::dressTab(int index)
{
    SkinnableButton *tab = m_tabs.value(index);
    if (!tab)
        return;
    const bool selected = index == m_selected;
    tab->setSelected(selected);
    tab->setStyleName(selected ? m_selectedStyle : m_tabStyle);
    // The selected tab falls back to the common factory while it has none of its own. The factory
    // runs again on each dressing.
    const SkinFactory &make = selected && m_selectedSkin ? m_selectedSkin : m_tabSkin;
    if (make)
        tab->setSkin(make());
}

void TabNavigator::setTabHeight(int height)
{
    m_tabHeight = qMax(0, height);
    layoutTabs();
}

void TabNavigator::setHorizontalGap(int gap)
{
    m_gap = qMax(0, gap);
    layoutTabs();
}

void TabNavigator::setTabOffset(int offset)
{
    m_tabOffset = offset;
    layoutTabs();
}

void TabNavigator::setPaddings(const QMargins &paddings)
{
    m_paddings = paddings;
    layoutTabs();
}

void TabNavigator::setBorderVisible(bool visible)
{
    m_border = visible;
    layoutTabs();
    update();
}

void TabNavigator::setTabStyleName(const QString &name)
{
    m_tabStyle = name;
    for (int i = 0; i < m_tabs.size(); ++i)
        dressTab(i);
}

void TabNavigator::setSelectedTabTextStyleName(const QString &name)
{
    m_selectedStyle = name;
    // Before the first tab m_selected is -1, for which dressTab() finds no tab and returns.
    dressTab(m_selected);
}

void TabNavigator::setTabSkins(SkinFactory tab, SkinFactory selectedTab)
{
    m_tabSkin = std::move(tab);
    m_selectedSkin = std::move(selectedTab);
    for (int i = 0; i < m_tabs.size(); ++i)
        dressTab(i);
}

void TabNavigator::setTabFont(const QFont &font)
{
    setFont(font);
    for (SkinnableButton *tab : m_tabs)
        tab->setFont(font);
}

void TabNavigator::layoutTabs()
{
    const int n = m_tabs.size();
    if (n > 0) {
        // The tabs share the bar's width.
        const int room = width() - m_tabOffset - m_gap * (n - 1);
        int x = m_tabOffset;
        for (int i = 0; i < n; ++i) {
            // Taking differences of running shares spreads the rounding: a room of 100 for 3 tabs
            // has edges at 0, 33, 66 and 100, so the widths are 33, 33 and 34 and no pixel is
            // lost.
            const int w = room * (i + 1) / n - room * i / n;
            m_tabs[i]->setGeometry(x, 0, qMax(0, w), m_tabHeight);
            x += w + m_gap;
        }
    }
    const int border = m_border ? 1 : 0;
    QRect area(0, m_tabHeight, width(), qMax(0, height() - m_tabHeight));
    // The border takes a pixel at the left, right and bottom. The top is not inset, so without a
    // top padding the pages lie over the frame's upper line.
    area = area.adjusted(border, 0, -border, -border).marginsRemoved(m_paddings);
    m_pages->setGeometry(area);
}

void TabNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTabs();
}

void TabNavigator::setTabBarColor(const QColor &color)
{
    m_tabBarColor = color;
    update();
}

void TabNavigator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_tabBarColor.isValid())
        p.fillRect(QRect(0, 0, width(), m_tabHeight), m_tabBarColor);
    if (!m_border)
        return;
    p.setPen(palette().color(QPalette::Mid));
    // A one pixel pen draws the right and bottom edges at x + width and y + height, so both sizes
    // are one less to stay inside the widget.
    p.drawRect(QRect(0, m_tabHeight, width() - 1, height() - m_tabHeight - 1));
}
