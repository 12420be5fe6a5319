/*
 * Paints the header cells of a grid itself: a tinted fill, separators, a label wrapped over a
 * limited number of lines and the sort arrow. Setters store a colour, line count or arrow and
 * request a repaint, and paintSection reads them together with the sort state kept by QHeaderView.
 * Mouse events reach the base class only over sortable sections, which is how the set of sortable
 * sections limits sorting by click.
 */
#include "broadcaster/skin/renderer/CustomDataHeaderRenderer.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QTextLayout>

namespace {
const QColor kBaseFill(0xf1, 0xf3, 0xf5);
const QColor kLabelColor(0x4a, 0x5a, 0x68);
const QColor kSeparator(0xd8, 0xdd, 0xe2);
constexpr int kArrowGap = 6;
constexpr int kPadding = 12;
} // namespace

CustomDataHeaderRenderer::CustomDataHeaderRenderer(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CustomDataHeaderRenderer::setMaxDisplayedLines(int lines)
{
    if (lines == m_maxDisplayedLines)
        return;
    m_maxDisplayedLines = lines;
    updateGeometries();
    viewport()->update();
    emit maxDisplayedLinesChanged();
}

void CustomDataHeaderRenderer::setSortIndicator(SortIndicator indicator)
{
    // Indicators compare by pointer, so a new object with an equal outline still counts as a
    // change. Null is accepted and brings back the default arrow.
    if (indicator == m_sortIndicator)
        return;
    m_sortIndicator = std::move(indicator);
    viewport()->update();
    emit sortIndicatorChanged();
}

CustomDataHeaderRenderer::SortIndicator CustomDataHeaderRenderer::defaultSortIndicator()
{
    // Built once on first use and then shared by all headers; the pointer is to const, so no
    // holder can alter the outline for the others.
    static const SortIndicator arrow = []() {
        auto a = std::make_shared<SortArrow>();
        // "M 3.5 7.0 L 0.0 0.0 L 7.0 0.0 L 3.5 7.0": 7 wide, 7 high, pointing down.
        a->path.moveTo(3.5, 7.0);
        a->path.lineTo(0.0, 0.0);
        a->path.lineTo(7.0, 0.0);
        a->path.lineTo(3.5, 7.0);
        return a;
    }();
    return arrow;
}

void CustomDataHeaderRenderer::setChromeColor(const QColor &color)
{
    if (color == m_chrome)
        return;
    m_chrome = color;
    viewport()->update();
}

void CustomDataHeaderRenderer::setSymbolColor(const QColor &color)
{
    m_symbol = color;
    viewport()->update();
}

QColor CustomDataHeaderRenderer::tint(const QColor &base, const QColor &chrome, int sign)
{
    auto shift = [sign](int channel, int c) {
        // Chrome 204 leaves a channel unchanged. With base 241 and sign 1, chrome 184 gives 221,
        // while chrome 224 gives 261, which is held at 255. A sign of -1 reverses the shift.
        return qBound(0, channel + sign * (c - DEFAULT_COLOR_VALUE), 255);
    };
    return QColor(shift(base.red(), chrome.red()), shift(base.green(), chrome.green()),
                  shift(base.blue(), chrome.blue()), base.alpha());
}

QColor CustomDataHeaderRenderer::tintedFill() const
{
    return tint(kBaseFill, m_chrome);
}

bool CustomDataHeaderRenderer::arrowPointsUp(int logicalIndex) const
{
    return isSortIndicatorShown() && sortIndicatorSection() == logicalIndex &&
           sortIndicatorOrder() == Qt::AscendingOrder;
}

QSize CustomDataHeaderRenderer::sectionSizeFromContents(int logicalIndex) const
{
    const QFontMetrics fm(font());
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    // Room for the 7 pixel arrow and its gap is counted for unsorted columns too, so the size hint
    // does not change when a column becomes the sorted one.
    return QSize(fm.horizontalAdvance(text) + 2 * kPadding + 7 + kArrowGap,
                 fm.height() * m_maxDisplayedLines + 2 * kPadding);
}

void CustomDataHeaderRenderer::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Pairs with the restore at the end: the arrow moves and may flip the coordinate system, which
    // would otherwise displace whatever is painted next with this painter.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(rect, tintedFill());
    painter->setPen(kSeparator);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // The divider stops 6 pixels short of the top and bottom edges, and the section with the
    // highest logical index has none.
    if (logicalIndex + 1 < count())
        painter->drawLine(rect.topRight() + QPoint(0, 6), rect.bottomRight() - QPoint(0, 6));

    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QFontMetrics fm(painter->font());
    const int arrowRoom = sorted ? 7 + kArrowGap : 0;
    const QRect labelBox = rect.adjusted(kPadding, 0, -kPadding - arrowRoom, 0);
    // At most maxDisplayedLines lines, the last one cut with an ellipsis.
    QStringList lines;
    QString rest = text;
    for (int i = 0; i < m_maxDisplayedLines && !rest.isEmpty(); ++i) {
        // The last permitted line takes all the remaining text and is elided. An earlier line ends
        // the loop only when the rest fits whole, in which case eliding changes nothing.
        if (i + 1 == m_maxDisplayedLines || fm.horizontalAdvance(rest) <= labelBox.width()) {
            lines << fm.elidedText(rest, Qt::ElideRight, labelBox.width());
            break;
        }
        int cut = rest.size();
        // Shortens the text one character at a time until it fits. Stopping at 1 makes each pass
        // consume something even in a column narrower than a single character.
        while (cut > 1 && fm.horizontalAdvance(rest.left(cut)) > labelBox.width())
            --cut;
        const int space = rest.left(cut).lastIndexOf(QLatin1Char(' '));
        // Prefers to break at the last space within the part that fits; a word too long for the
        // line is cut in the middle. The trim below keeps the next line from starting with that
        // space.
        if (space > 0)
            cut = space;
        lines << rest.left(cut);
        rest = rest.mid(cut).trimmed();
    }
    painter->setPen(kLabelColor);
    const int textHeight = fm.height() * int(lines.size());
    // Centres the block of lines as a whole, so two lines sit evenly above and below the middle of
    // the cell.
    int y = rect.top() + (rect.height() - textHeight) / 2;
    int widest = 0;
    for (const QString &line : lines) {
        painter->drawText(QRect(labelBox.left(), y, labelBox.width(), fm.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        widest = qMax(widest, fm.horizontalAdvance(line));
        y += fm.height();
    }

    if (sorted) {
        const SortIndicator arrow = sortIndicator();
        // The arrow follows the widest line rather than the cell's right edge, and 3.5 is half its
        // height, which centres it vertically. Since the label box was already narrowed by
        // arrowRoom, a full-width label cannot push it into the right padding.
        const QPointF origin(labelBox.left() + widest + kArrowGap, rect.center().y() - 3.5);
        painter->translate(origin);
        if (sortIndicatorOrder() == Qt::AscendingOrder) {
            // Flipped about its middle: the point goes up.
            painter->translate(0, 7);
            // Together with the translation, y becomes 7 - y: the tip at 7 moves to 0 and the flat
            // edge at 0 moves to 7, within the same 7 pixel box.
            painter->scale(1, -1);
        }
        QRadialGradient fill(QPointF(3.5, 3.5), 5);
        fill.setColorAt(0, m_symbol);
        QColor outer = m_symbol;
        outer.setAlphaF(0.85);
        fill.setColorAt(1, outer);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawPath(arrow->path);
    }
    painter->restore();
}

void CustomDataHeaderRenderer::mousePressEvent(QMouseEvent *event)
{
    // Not calling the base class withholds all its press handling here, including the start of a
    // resize drag, not just sorting.
    if (!isSectionSortable(logicalIndexAt(event->position().toPoint())))
        return;
    QHeaderView::mousePressEvent(event);
}

void CustomDataHeaderRenderer::mouseReleaseEvent(QMouseEvent *event)
{
    if (!isSectionSortable(logicalIndexAt(event->position().toPoint())))
        return;
    QHeaderView::mouseReleaseEvent(event);
}
