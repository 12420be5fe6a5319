#pragma once

#include <QPen>
#include <QTableView>

#include <functional>

// A table view whose look comes from outside: a row background drawn per row index, a hover
// fill for the row under the pointer, and separator lines between rows and columns. Cells are
// drawn by the item delegates; the view keeps no widget per row.
class GridView : public QTableView
{
    Q_OBJECT
public:
    using RowBackground = std::function<void(QPainter &painter, const QRect &rowRect, int row)>;

    explicit GridView(QWidget *parent = nullptr);

    void setRowBackground(RowBackground background);
    bool hasRowBackground() const { return bool(m_rowBackground); }
    void setHoverColor(const QColor &color);
    void setRowSeparator(const QPen &pen);
    void setColumnSeparator(const QPen &pen);
    // The row under the pointer, or -1.
    int hoveredRow() const { return m_hoveredRow; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    RowBackground m_rowBackground;
    QColor m_hover;
    QPen m_rowSeparator = QPen(Qt::NoPen);
    QPen m_columnSeparator = QPen(Qt::NoPen);
    int m_hoveredRow = -1;
};
