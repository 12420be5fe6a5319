#pragma once

#include <QHash>
#include <QStyledItemDelegate>

class AssetImage;

// A menu row: the name, the smaller description under it and the row's picture on the right, over
// a fully transparent fill (the whole row takes taps) with two separator lines under it. It draws no
// selection or pressed highlight.
class ListItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int NameRole = Qt::DisplayRole;
    static constexpr int DescriptionRole = Qt::UserRole + 1;
    static constexpr int IconTypeRole = Qt::UserRole + 2;

    explicit ListItemRenderer(QObject *parent = nullptr, double scaleFactor = 1, int rowHeight = 64);

    // Row name -> picture, one table for every row of the run.
    static const QHash<QString, const AssetImage *> &NAME_ICON_MAP();
    // The picture a row shows for its name and icon type; none for type 1 and unknown types.
    static const AssetImage *iconFor(const QString &name, int iconType);
    // The description's pixel size: 16 x the scale factor when it is not 1, else the style's.
    static int descriptionPixelSize(double scaleFactor);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    double m_scaleFactor;
    int m_rowHeight;
};
