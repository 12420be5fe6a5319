#pragma once

#include <QColor>
#include <QHeaderView>
#include <QPainterPath>
#include <QSet>

#include <memory>

// The header cells of the attendee grid: a fill, the column's header text and, on the sorted
// column, a small triangular arrow (pointing down when sorted descending, up when ascending).
// The fill takes the grid's chrome-colour tint; the text and the arrow keep their own colours.
// Hovered and pressed cells look like the others.
class CustomDataHeaderRenderer : public QHeaderView
{
    Q_OBJECT
    Q_PROPERTY(int maxDisplayedLines READ maxDisplayedLines WRITE setMaxDisplayedLines NOTIFY
                   maxDisplayedLinesChanged)
public:
    static constexpr unsigned DEFAULT_COLOR = 0xCCCCCC;
    static constexpr int DEFAULT_COLOR_VALUE = 204;

    // A sort arrow: its outline, filled with the grid's "symbolColor".
    struct SortArrow
    {
        QPainterPath path;
    };
    using SortIndicator = std::shared_ptr<const SortArrow>;

    explicit CustomDataHeaderRenderer(QWidget *parent = nullptr);

    int maxDisplayedLines() const { return m_maxDisplayedLines; }
    void setMaxDisplayedLines(int lines);

    // Reading gives the default arrow while none is set.
    SortIndicator sortIndicator() const { return m_sortIndicator ? m_sortIndicator : defaultSortIndicator(); }
    void setSortIndicator(SortIndicator indicator);
    static SortIndicator defaultSortIndicator();

    // The colour styles, read from the grid each time the header is drawn.
    void setChromeColor(const QColor &color);
    QColor chromeColor() const { return m_chrome; }
    void setSymbolColor(const QColor &color);
    // The fill as drawn: the base fill shifted by the chrome colour against 0xCCCCCC.
    QColor tintedFill() const;
    static QColor tint(const QColor &base, const QColor &chrome, int sign = 1);

    // Clicks on other sections sort nothing; with no set given every section sorts.
    void setSortableSections(const QSet<int> &sections) { m_sortable = sections; }
    bool isSectionSortable(int logicalIndex) const
    {
        return m_sortable.isEmpty() || m_sortable.contains(logicalIndex);
    }

    // Whether the sorted column shows its arrow pointing up (ascending).
    bool arrowPointsUp(int logicalIndex) const;

signals:
    void maxDisplayedLinesChanged();
    void sortIndicatorChanged();

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_maxDisplayedLines = 1;
    QSet<int> m_sortable;
    SortIndicator m_sortIndicator;
    QColor m_chrome = QColor::fromRgb(DEFAULT_COLOR);
    QColor m_symbol = QColor(0x55, 0x55, 0x55);
};
