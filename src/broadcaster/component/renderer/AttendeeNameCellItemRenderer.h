#pragma once

#include <QStyledItemDelegate>

// The name cell of the attendee grid: the participant's name, plain text on one line, cut with
// an ellipsis where it does not fit.
class AttendeeNameCellItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AttendeeNameCellItemRenderer(int padding, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    int m_padding;
};
