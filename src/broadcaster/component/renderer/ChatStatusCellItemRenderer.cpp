/*
 * Shows whether chat is on for a row and turns a click into a request to switch it. The model is
 * never written here: editorEvent() emits the attendee's id with the wanted state, and the icon
 * follows the model's data at the next paint. The click, the dimming and the tool tip's wording
 * share one rule, canFlip(), so what a cell promises matches what a click does.
 */
#include "broadcaster/component/renderer/ChatStatusCellItemRenderer.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/component/CustomToolTip.h"
#include "broadcaster/model/Attendee.h"
#include "broadcaster/model/AttendeeCollection.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

ChatStatusCellItemRenderer::ChatStatusCellItemRenderer(QObject *parent) : QStyledItemDelegate(parent) {}

QString ChatStatusCellItemRenderer::stateFor(const QModelIndex &index)
{
    // An invalid index or a missing value counts as inactive, so chat shows as on only where the
    // model says so.
    const QVariant enable = index.isValid() ? index.data(AttendeeCollection::EnableChatRole) : QVariant();
    return enable.isValid() && enable.toBool() ? STATE_ACTIVE : STATE_INACTIVE;
}

QString ChatStatusCellItemRenderer::toolTipText(bool enableChat, bool editableAudienceRow)
{
    // Where a click works, the text names what it would do; elsewhere it only tells the state.
    if (enableChat)
        return editableAudienceRow ? QStringLiteral("Click to disable chat")
                                   : QStringLiteral("Chat is enabled");
    return editableAudienceRow ? QStringLiteral("Click to enable chat") : QStringLiteral("Chat is disabled");
}

// Needs an editable delegate and a row whose role is audience. The role id is tested for validity
// first because toInt() would turn a missing one into 0.
bool ChatStatusCellItemRenderer::canFlip(const QModelIndex &index) const
{
    return m_editable && index.isValid() && index.data(AttendeeCollection::RoleIdRole).isValid() &&
           Attendee::isAudienceRole(index.data(AttendeeCollection::RoleIdRole).toInt());
}

CustomToolTip *ChatStatusCellItemRenderer::createToolTip(const QModelIndex &index) const
{
    // Worked out once, because the wording and the width that has to hold it both depend on it.
    const bool editableRow = canFlip(index);
    auto *tip = new CustomToolTip;
    tip->resize(toolTipWidth(editableRow), 20);
    tip->setTextManually(toolTipText(stateFor(index) == STATE_ACTIVE, editableRow));
    tip->setToolTipFontSize(10);
    return tip;
}

void ChatStatusCellItemRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    // A row 52 high reaches the cap of 36, one 30 high gives 16, and at 14 or less nothing is
    // drawn.
    const int side = qMin(option.rect.height() - 14, 36);
    if (side <= 0)
        return;
    const AssetImage &image = stateFor(index) == STATE_ACTIVE ? AssetConstants::ICON_ENABLE_AUDIENCE_CHAT()
                                                              : AssetConstants::ICON_DISABLE_AUDIENCE_CHAT();
    const QPixmap icon = image.pixmap(QSize(side, side));
    QRect box(QPoint(0, 0), icon.deviceIndependentSize().toSize());
    box.moveCenter(option.rect.center());
    painter->save();
    // Dimming marks the exceptions among rows that can be switched. When the delegate is not
    // editable no row can be, and all icons keep full opacity.
    if (!canFlip(index) && m_editable)
        painter->setOpacity(0.55); // a host's or candidate's chat cannot be switched
    painter->drawPixmap(box, icon);
    painter->restore();
}

QSize ChatStatusCellItemRenderer::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(64, 52);
}

bool ChatStatusCellItemRenderer::editorEvent(QEvent *event, QAbstractItemModel *,
                                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Acts on the release, so one click makes one request; the press is left unhandled.
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // The release must be of the left button and inside this cell, so letting go elsewhere
    // requests nothing.
    if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()) ||
        !canFlip(index))
        return false;
    // The second argument is the state wanted, not the present one: a row with chat on sends
    // false.
    emit flipRequested(index.data(AttendeeCollection::AttendeeIdRole).toString(),
                       stateFor(index) != STATE_ACTIVE);
    return true;
}

bool ChatStatusCellItemRenderer::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                           const QStyleOptionViewItem &, const QModelIndex &index)
{
    // Only a tool tip request over a valid row is answered, whether or not the row can be
    // switched.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    createToolTip(index)->showNear(view->viewport(), event->pos());
    return true;
}
