#pragma once

#include "platform/ui/ActionBarSkin.h"

#include <QColor>

class ActionBar;

// The app's action bar: a deep blue band with a light line along its bottom, and the groups
// "navigationGroup", "titleGroup" and "actionGroup". It has no title text: a screen shows a title
// only as title content. The eight content states look alike.
class CustomActionBarSkin : public ActionBarSkin
{
    Q_OBJECT
public:
    explicit CustomActionBarSkin(QObject *parent = nullptr);

    // The app's bar: this skin, and the toolkit's height times the scale factor, so the screens'
    // indicator, title and menu button, which grow with that factor, fit in it.
    static void dress(ActionBar *bar);

    static QColor bandColor() { return QColor(0x1d, 0x33, 0x48); }
    static QColor lineColor() { return QColor(0x4f, 0x86, 0xb0); }

    void paint(QPainter &painter, const QRect &rect) override;

protected:
    void attached() override;
};
