/*
 * Builds the bar's parts as children of the host, shares the width between them and fills the
 * background. attached() makes the title label and then the groups, into whose row layouts
 * ActionBar puts its contents. layout() takes the side widths from those contents, so it has to
 * run again whenever they change, as ActionBar::placeContents() makes it do.
 */
#include "platform/ui/ActionBarSkin.h"

#include "platform/ui/SkinnableComponent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

ActionBarSkin::ActionBarSkin(QObject *parent) : Skin(parent)
{
    addStates(contentStates(), 1.0);
}

const QStringList &ActionBarSkin::contentStates()
{
    static const QStringList states = {QStringLiteral("titleContentWithActionAndNavigation"),
                                       QStringLiteral("titleContentWithNavigation"),
                                       QStringLiteral("titleContentWithAction"),
                                       QStringLiteral("titleContent"),
                                       QStringLiteral("titleWithActionAndNavigation"),
                                       QStringLiteral("titleWithNavigation"),
                                       QStringLiteral("titleWithAction"),
                                       QStringLiteral("title")};
    return states;
}

void ActionBarSkin::addGroups()
{
    for (const char *name : {"navigationGroup", "titleGroup", "actionGroup"}) {
        auto *group = new QWidget(hostComponent());
        // The row layout gives ActionBar::place() somewhere to add content, and its item count
        // tells layout() whether the group is empty.
        auto *row = new QHBoxLayout(group);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        addPart(QString::fromLatin1(name), group);
    }
}

void ActionBarSkin::attached()
{
    auto *title = new QLabel(hostComponent());
    title->setAlignment(Qt::AlignCenter);
    // Markup in a title is shown literally instead of being interpreted.
    title->setTextFormat(Qt::PlainText);
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(pal);
    addPart(QStringLiteral("titleDisplay"), title);
    // Made after the label, so the groups stack above it as later siblings.
    addGroups();
}

void ActionBarSkin::layout(const QRect &rect)
{
    const QRect inner = rect.adjusted(8, 0, -8, 0);
    QWidget *nav = part(QStringLiteral("navigationGroup"));
    QWidget *title = part(QStringLiteral("titleGroup"));
    QWidget *action = part(QStringLiteral("actionGroup"));
    // A group without content gets width 0, which also drops the gap beside it.
    const int navWidth = nav && nav->layout() && nav->layout()->count() ? nav->sizeHint().width() : 0;
    const int actionWidth =
        action && action->layout() && action->layout()->count() ? action->sizeHint().width() : 0;
    if (nav)
        nav->setGeometry(inner.x(), inner.y(), navWidth, inner.height());
    // QRect::right() is the last column inside, hence the 1. In a bar 400 wide, inner spans 8 to
    // 391, so an action group 50 wide starts at 342.
    if (action)
        action->setGeometry(inner.right() + 1 - actionWidth, inner.y(), actionWidth, inner.height());
    // What the sides and their gaps leave over. With a navigation width of 40 and the action group
    // above, it starts at 56 and is 278 wide, ending 8 short of 342.
    const QRect middle(inner.x() + navWidth + (navWidth ? 8 : 0), inner.y(),
                       inner.width() - navWidth - actionWidth - (navWidth ? 8 : 0) - (actionWidth ? 8 : 0),
                       inner.height());
    if (title)
        title->setGeometry(middle);
    if (QWidget *text = part(QStringLiteral("titleDisplay")))
        text->setGeometry(middle);
}

void ActionBarSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, QColor(0x2b, 0x2b, 0x2b));
}
