/*
 * Paints a table in layers on its viewport: row backgrounds and the hover fill first, then the
 * cells through QTableView, then the separator lines on top. The setters store one part of the
 * look and schedule a repaint, so paintEvent is where it all takes effect. Mouse moves and the
 * pointer leaving keep the hovered row index that the next paint reads.
 */
#include "platform/ui/GridView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    setShowGrid(false);
    // Without tracking, move events arrive only while a button is held, and the hover would not
    // follow the pointer.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // The viewport fills nothing itself, so what lies behind the table shows wherever no row
    // background is drawn.
    viewport()->setAutoFillBackground(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    setPalette(pal);
}

void GridView::setRowBackground(RowBackground background)
{
    m_rowBackground = std::move(background);
    viewport()->update();
}

void GridView::setHoverColor(const QColor &color)
{
    m_hover = color;
    viewport()->update();
}

void GridView::setRowSeparator(const QPen &pen)
{
    m_rowSeparator = pen;
    viewport()->update();
}

void GridView::setColumnSeparator(const QPen &pen)
{
    m_columnSeparator = pen;
    viewport()->update();
}

void GridView::paintEvent(QPaintEvent *event)
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    const int width = viewport()->width();
    {
        // This painter must end before the base class opens its own on the same viewport, hence
        // the inner block.
        QPainter p(viewport());
        // Starts at the topmost visible row, even a partly scrolled one. With 30 px rows scrolled
        // by 45 px, rowAt(0) is 1 and its rectangle starts at -15. An empty table gives -1 and
        // skips the loop.
        for (int r = rowAt(0); r >= 0 && r < rows; ++r) {
            const QRect rowRect(0, rowViewportPosition(r), width, rowHeight(r));
            if (rowRect.top() > viewport()->height())
                break;
            if (m_rowBackground)
                m_rowBackground(p, rowRect, r);
            if (r == m_hoveredRow && m_hover.isValid())
                p.fillRect(rowRect, m_hover);
        }
    }
    QTableView::paintEvent(event);
    QPainter p(viewport());
    if (m_rowSeparator.style() != Qt::NoPen) {
        p.setPen(m_rowSeparator);
        for (int r = rowAt(0); r >= 0 && r < rows; ++r) {
            // The last pixel line inside the row: a row at 40 with height 20 gets its line at 59,
            // and the next row begins at 60.
            const int y = rowViewportPosition(r) + rowHeight(r) - 1;
            if (y > viewport()->height())
                break;
            p.drawLine(0, y, width, y);
        }
    }
    if (m_columnSeparator.style() != Qt::NoPen && rows > 0) {
        p.setPen(m_columnSeparator);
        // Column lines stop where the rows end: in a 300 px viewport with the last row at 80 and
        // 20 high, they end at 100.
        const int bottom = qMin(viewport()->height(), rowViewportPosition(rows - 1) + rowHeight(rows - 1));
        // Draws between columns only, so three columns get two lines and the last one has none on
        // its right edge.
        for (int c = 0; c + 1 < horizontalHeader()->count(); ++c) {
            const int x = columnViewportPosition(c) + columnWidth(c) - 1;
            p.drawLine(x, 0, x, bottom);
        }
    }
}

void GridView::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint().y());
    // Repaints only when the pointer changes rows. Below the last row rowAt gives -1, which clears
    // the hover.
    if (row != m_hoveredRow) {
        m_hoveredRow = row;
        viewport()->update();
    }
    QTableView::mouseMoveEvent(event);
}

void GridView::leaveEvent(QEvent *event)
{
    if (m_hoveredRow != -1) {
        m_hoveredRow = -1;
        viewport()->update();
    }
    QTableView::leaveEvent(event);
}
