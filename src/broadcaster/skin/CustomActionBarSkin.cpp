#include "broadcaster/skin/CustomActionBarSkin.h"

#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/ActionBar.h"

#include <QPainter>

CustomActionBarSkin::CustomActionBarSkin(QObject *parent) : ActionBarSkin(parent) {}

void CustomActionBarSkin::dress(ActionBar *bar)
{
    if (!bar)
        return;
    bar->setSkin(new CustomActionBarSkin);
    bar->setFixedHeight(DeviceMetrics::current().scaledInt(ActionBar::defaultHeight()));
}

void CustomActionBarSkin::attached()
{
    addGroups();
}

void CustomActionBarSkin::paint(QPainter &painter, const QRect &rect)
{
    // Two rectangles under the groups: the band and its bottom line.
    const int line = qMax(2, rect.height() / 24);
    painter.fillRect(rect.adjusted(0, 0, 0, -line), bandColor());
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - line, rect.width(), line), lineColor());
}
