/*
 * Paints the name and nothing else: the base class's paint() is not called, so no selection or
 * background is drawn here.
 */
#include "broadcaster/component/renderer/AttendeeNameCellItemRenderer.h"

#include <QPainter>

AttendeeNameCellItemRenderer::AttendeeNameCellItemRenderer(int padding, QObject *parent)
    : QStyledItemDelegate(parent), m_padding(padding)
{
}

void AttendeeNameCellItemRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // The right margin is half the left one: a padding of 12 leaves 12 pixels on the left and 6 on
    // the right.
    const QRect box = option.rect.adjusted(m_padding, 0, -m_padding / 2, 0);
    const QString text = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, box.width());
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}
