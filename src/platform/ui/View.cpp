/*
 * Holds what the action bar shows for a view and reports changes through actionBarChanged, which
 * the navigator listens to. The navigator drives setActive(); each real change updates the flag,
 * runs the hook, then emits the signal.
 */
#include "platform/ui/View.h"

#include "platform/ui/ViewNavigator.h"

View::View(QWidget *parent) : QWidget(parent) {}

View::~View()
{
    // A view deleted from outside leaves the stack while it is still a view.
    if (m_navigator)
        m_navigator->removeDeletedView(this);
    // Contents lent to the action bar are still ours.
    delete m_navigationContent;
    delete m_titleContent;
    delete m_actionContent;
}

void View::setTitle(const QString &title)
{
    m_title = title;
    emit actionBarChanged();
}

void View::setContent(QPointer<QWidget> &slot, QWidget *w)
{
    if (slot == w)
        return;
    // Clearing with null deletes the old widget too; the QPointer slot also survives a widget
    // deleted elsewhere.
    delete slot;
    slot = w;
    if (w && !w->parentWidget()) {
        w->setParent(this);
        w->hide();
    }
    emit actionBarChanged();
}

void View::setNavigationContent(QWidget *w)
{
    setContent(m_navigationContent, w);
}

void View::setTitleContent(QWidget *w)
{
    setContent(m_titleContent, w);
}

void View::setActionContent(QWidget *w)
{
    setContent(m_actionContent, w);
}

void View::setActionBarVisible(bool visible)
{
    if (visible == m_actionBarVisible)
        return;
    m_actionBarVisible = visible;
    emit actionBarChanged();
}

void View::setActive(bool active)
{
    if (active == m_active)
        return;
    // Set before the hook, so isActive() already gives the new value there.
    m_active = active;
    if (active) {
        activate();
        emit activated();
    } else {
        deactivate();
        emit deactivated();
    }
}

ViewNavigator *View::navigator() const
{
    return m_navigator;
}
