/*
 * Borrows widgets from their owners and shows them inside the groups that the skin provides.
 * setContents() returns replaced widgets, notes the current parents of the new ones and calls
 * placeContents(), which moves them into the groups, updates the title text and skin state, and
 * has the skin lay itself out. partAdded() runs the same placement again and partRemoved() pulls
 * the contents out, so they outlast a change of skin.
 */
#include "platform/ui/ActionBar.h"

#include "platform/ui/ActionBarSkin.h"
#include "platform/ui/Skin.h"

#include <QLabel>
#include <QLayout>

ActionBar::ActionBar(QWidget *parent) : SkinnableComponent(parent)
{
    setFixedHeight(defaultHeight());
    setSkinState(contentState());
    setSkin(new ActionBarSkin);
}

ActionBar::~ActionBar()
{
    // Contents go back to their owners, hidden, before the skin's groups are deleted; those whose
    // owner is gone go with the bar.
    const QPointer<QWidget> owners[] = {m_navigationOwner, m_titleOwner, m_actionOwner};
    // The two arrays run in the same slot order, navigation, title, action, so one index finds a
    // widget and its owner.
    QPointer<QWidget> *held[] = {&m_navigation, &m_titleContent, &m_action};
    for (int i = 0; i < 3; ++i) {
        if (QWidget *w = *held[i]) {
            if (owners[i]) {
                w->hide();
                w->setParent(owners[i]);
            } else {
                delete w;
            }
        }
    }
    // Done here rather than left to the base destructor, where virtual calls would no longer reach
    // this class's overrides.
    setSkin(nullptr);
}

QString ActionBar::contentState() const
{
    QString state = m_titleContent ? QStringLiteral("titleContent") : QStringLiteral("title");
    // The case with both must come first, or one of the single branches would take it. With an
    // action, navigation and no title content the result is "titleWithActionAndNavigation".
    if (m_action && m_navigation)
        state += QStringLiteral("WithActionAndNavigation");
    else if (m_navigation)
        state += QStringLiteral("WithNavigation");
    else if (m_action)
        state += QStringLiteral("WithAction");
    return state;
}

void ActionBar::setContents(QWidget *navigation, QWidget *titleContent, QWidget *action, const QString &title)
{
    // Hand the previous contents back to their owners hidden (a widget leaving a layout's widget
    // takes its layout item with it).
    const QPointer<QWidget> owners[] = {m_navigationOwner, m_titleOwner, m_actionOwner};
    QPointer<QWidget> *held[] = {&m_navigation, &m_titleContent, &m_action};
    QWidget *next[] = {navigation, titleContent, action};
    for (int i = 0; i < 3; ++i) {
        QWidget *w = *held[i];
        // A widget that stays in its slot is left alone. One that changes slots goes back to its
        // owner first, so the parent read below is that owner and not a skin group.
        if (w && w != next[i]) {
            w->hide();
            w->setParent(owners[i]);
        }
    }
    // The owner is the parent the widget has before it is placed. Content that stays already has a
    // group as its parent, so its recorded owner is kept.
    m_navigationOwner =
        navigation && navigation != m_navigation ? navigation->parentWidget() : m_navigationOwner.data();
    m_titleOwner =
        titleContent && titleContent != m_titleContent ? titleContent->parentWidget() : m_titleOwner.data();
    m_actionOwner = action && action != m_action ? action->parentWidget() : m_actionOwner.data();
    m_navigation = navigation;
    m_titleContent = titleContent;
    m_action = action;
    m_title = title;
    placeContents();
}

void ActionBar::place(QWidget *content, const QString &group)
{
    if (!content)
        return;
    QWidget *target = skin() ? skin()->part(group) : nullptr;
    if (!target) {
        // A skin without the group shows nothing of this content.
        if (content->parentWidget() != this)
            content->setParent(this);
        content->hide();
        return;
    }
    // Content already in its group is not added to the layout a second time.
    if (content->parentWidget() != target) {
        content->setParent(target);
        if (target->layout())
            target->layout()->addWidget(content);
        else
            content->setGeometry(target->rect());
    }
    // Needed after a move, because setParent() leaves a widget hidden.
    content->show();
}

void ActionBar::placeContents()
{
    place(m_navigation, QStringLiteral("navigationGroup"));
    place(m_titleContent, QStringLiteral("titleGroup"));
    place(m_action, QStringLiteral("actionGroup"));
    if (auto *label =
            skin() ? qobject_cast<QLabel *>(skin()->part(QStringLiteral("titleDisplay"))) : nullptr) {
        label->setText(m_title);
        label->setVisible(!m_titleContent);
    }
    // The state and layout come after the placement, since ActionBarSkin sizes its groups by what
    // they contain.
    setSkinState(contentState());
    if (skin())
        skin()->layout(rect());
}

void ActionBar::partAdded(const QString &, QWidget *)
{
    // Parts arrive one by one. Content whose group is not there yet waits hidden in the bar and
    // moves in when the group comes.
    placeContents();
}

void ActionBar::partRemoved(const QString &, QWidget *part)
{
    // The skin is going: keep the contents, which are not the skin's.
    for (QWidget *w : {m_navigation.data(), m_titleContent.data(), m_action.data()}) {
        // A widget left inside the part would be deleted together with it as its child.
        if (w && part->isAncestorOf(w)) {
            w->hide();
            w->setParent(this);
        }
    }
}
