/*
 * Turns a row's role id into an icon centred in the cell and into a tool tip built on demand. The
 * icon and the tip text are chosen by separate but matching tests with audience as the fallback,
 * so a new role has to be added to both.
 */
#include "broadcaster/component/renderer/AttendeeRoleCellItemRenderer.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/component/CustomToolTip.h"
#include "broadcaster/model/AttendeeCollection.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>

namespace {
const AssetImage &roleIcon(int roleId)
{
    if (roleId == AppConstants::ROLE_TYPE_HOST)
        return AssetConstants::ICON_HOST();
    if (roleId == AppConstants::ROLE_TYPE_CANDIDATE)
        return AssetConstants::ICON_CANDIDATE();
    return AssetConstants::ICON_AUDIENCE();
}
} // namespace

QString AttendeeRoleCellItemRenderer::toolTipText(int roleId)
{
    if (roleId == AppConstants::ROLE_TYPE_HOST)
        return QStringLiteral("Host");
    if (roleId == AppConstants::ROLE_TYPE_CANDIDATE)
        return QStringLiteral("Candidate");
    return QStringLiteral("Audience");
}

// Creates the tip without a parent and hands it to the caller; helpEvent() shows it at once.
CustomToolTip *AttendeeRoleCellItemRenderer::createToolTip(const QModelIndex &index)
{
    auto *tip = new CustomToolTip;
    tip->resize(50, 20);
    tip->setTextManually(toolTipText(index.data(AttendeeCollection::RoleIdRole).toInt()));
    tip->setToolTipFontSize(10);
    return tip;
}

void AttendeeRoleCellItemRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // A row without a role id stays blank; otherwise the fallback would draw it as audience.
    if (!index.isValid() || !index.data(AttendeeCollection::RoleIdRole).isValid())
        return;
    // A row 52 high gives the full 40, one 30 high gives 18, and at 12 or less nothing is drawn.
    const int side = qMin(option.rect.height() - 12, 40);
    if (side <= 0)
        return;
    const QPixmap icon =
        roleIcon(index.data(AttendeeCollection::RoleIdRole).toInt()).pixmap(QSize(side, side));
    // On a high-density screen the pixmap can hold more pixels than it covers: 80 x 80 at ratio 2
    // is 40 x 40 here, the size needed for centring.
    const QSize logical = icon.deviceIndependentSize().toSize();
    QRect box(QPoint(0, 0), logical);
    box.moveCenter(option.rect.center());
    painter->save();
    painter->setClipRect(option.rect);
    painter->drawPixmap(box, icon);
    painter->restore();
}

QSize AttendeeRoleCellItemRenderer::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // 52 is the smallest height at which paint() reaches its largest icon, 40 plus the 12 left
    // free.
    return QSize(64, 52);
}

bool AttendeeRoleCellItemRenderer::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                             const QStyleOptionViewItem &, const QModelIndex &index)
{
    // Other help events, and points outside any row, are reported as not handled.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    createToolTip(index)->showNear(view->viewport(), event->pos());
    return true;
}
