#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QWidget>

#include <functional>

class QStackedWidget;
class Skin;
class SkinnableButton;

// A container of pages with a bar of tabs above them, one toggle button per page; a tap on a tab
// shows its page. Every page is made by its owner when it is added, so hidden pages exist too.
// The tabs take the tab style name, the selected one the selected tab's text style name, and
// wear the skins of the two factories (the navigator swaps them when the selection moves).
class TabNavigator : public QWidget
{
    Q_OBJECT
public:
    using SkinFactory = std::function<Skin *()>;

    explicit TabNavigator(QWidget *parent = nullptr);

    // Takes ownership of the page. The first page added is shown until another is selected.
    int addTab(const QString &label, QWidget *page);
    int count() const { return m_tabs.size(); }
    QWidget *page(int index) const;
    SkinnableButton *tabButton(int index) const;
    QString tabLabel(int index) const;
    void setTabLabel(int index, const QString &label);

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    int tabHeight() const { return m_tabHeight; }
    void setTabHeight(int height);
    int horizontalGap() const { return m_gap; }
    void setHorizontalGap(int gap);
    // Offset of the tab bar from its place at the left.
    int tabOffset() const { return m_tabOffset; }
    void setTabOffset(int offset);
    QMargins paddings() const { return m_paddings; }
    void setPaddings(const QMargins &paddings);
    bool isBorderVisible() const { return m_border; }
    void setBorderVisible(bool visible);
    // The corners of the focus frame that are rounded ("tl tr bl br").
    QString focusRoundedCorners() const { return m_focusCorners; }
    void setFocusRoundedCorners(const QString &corners) { m_focusCorners = corners; }

    QString tabStyleName() const { return m_tabStyle; }
    void setTabStyleName(const QString &name);
    QString selectedTabTextStyleName() const { return m_selectedStyle; }
    void setSelectedTabTextStyleName(const QString &name);
    void setTabSkins(SkinFactory tab, SkinFactory selectedTab);

    // The font of the tabs' labels.
    void setTabFont(const QFont &font);
    // What shows behind the tab bar (in the gaps); nothing while invalid.
    void setTabBarColor(const QColor &color);

signals:
    void selectedIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void dressTab(int index);
    void layoutTabs();

    QList<SkinnableButton *> m_tabs;
    QStackedWidget *m_pages;
    int m_selected = -1;
    int m_tabHeight = 40;
    int m_gap = 0;
    int m_tabOffset = 0;
    QMargins m_paddings;
    bool m_border = true;
    QString m_focusCorners;
    QString m_tabStyle;
    QString m_selectedStyle;
    SkinFactory m_tabSkin;
    SkinFactory m_selectedSkin;
    QColor m_tabBarColor;
};
