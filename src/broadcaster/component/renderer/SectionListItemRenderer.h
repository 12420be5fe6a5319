#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// Draws the document list's rows: a header row filled with the section colour
// and its name in white at 20 x the scale factor; a document row with the icon
// of its MIME type and its label in grey. Every row ends in a dark and a light
// line below its bottom edge.
class SectionListItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SectionListItemRenderer(QObject *parent = nullptr);

    void setSectionBackgroundColor(const QColor &c) { m_sectionBackground = c; }
    QColor sectionBackgroundColor() const { return m_sectionBackground; }
    void setScaleFactor(double f) { m_scale = f; }
    double headerFontSize() const { return 20 * m_scale; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor m_sectionBackground = QColor(0xDD, 0xDD, 0xDD);
    double m_scale = 1;
};
