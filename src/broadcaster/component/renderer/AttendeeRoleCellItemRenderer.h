#pragma once

#include <QStyledItemDelegate>

class CustomToolTip;

// The role cell of the attendee grid: the role icon by the row's role id (1 host, 2 candidate,
// anything else audience), clipped to the cell, with a tool tip naming the role.
class AttendeeRoleCellItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QString toolTipText(int roleId);
    // The tool tip the cell shows for the row (50 x 20, font size 10).
    static CustomToolTip *createToolTip(const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
};
