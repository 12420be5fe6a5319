/*
 * Keeps the view stack, the action bar and the slide between two views in step. A push or pop ends
 * any running slide, deactivates the old top, changes the stack and hands both views to
 * startTransition(). That either animates their positions or goes straight to finishTransition(),
 * which hides or deletes the leaving view, lays out the top and activates it. The stack must
 * change before the bar and geometry are computed, since both follow the top view.
 */
#include "platform/ui/ViewNavigator.h"

#include "platform/ui/ActionBar.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {
int g_transitionDuration = 300;

// Where the arriving view starts relative to its resting place; the leaving view moves by the
// negative. At 800 wide, SlideLeft brings one view from x 800 to 0 and takes the other from 0 to
// -800.
QPoint offsetFor(ViewTransition t, const QSize &size)
{
    switch (t) {
    case SlideLeft:
        return QPoint(size.width(), 0);
    case SlideRight:
        return QPoint(-size.width(), 0);
    case SlideUp:
        return QPoint(0, size.height());
    case SlideDown:
        return QPoint(0, -size.height());
    case NoTransition:
        break;
    }
    return QPoint();
}
} // namespace

ViewNavigator::ViewNavigator(QWidget *parent) : QWidget(parent), m_actionBar(new ActionBar(this))
{
    m_actionBar->hide();
    // With the application's resizing on, the active view shrinks to the space above the keyboard.
    SoftKeyboard *keyboard = SoftKeyboard::instance();
    // A running slide owns the views' positions, so layout waits for finishTransition().
    auto relayout = [this]() {
        if (!m_animation)
            layoutViews();
        update();
    };
    connect(keyboard, &SoftKeyboard::activated, this, relayout);
    connect(keyboard, &SoftKeyboard::deactivated, this, relayout);
    connect(keyboard, &SoftKeyboard::resizesScreenChanged, this, relayout);
}

ViewNavigator::~ViewNavigator()
{
    // QWidget's destructor still moves the focus, and the keyboard would relayout a half-destroyed navigator.
    disconnect(SoftKeyboard::instance(), nullptr, this, nullptr);
    if (m_animation)
        m_animation->stop();
    // The views die with this widget, after the action bar: they must not call back.
    const auto views = findChildren<View *>(QString(), Qt::FindDirectChildrenOnly);
    // Covers popped views still waiting for deletion, which are no longer on the stack.
    for (View *view : views) {
        view->disconnect(this);
        view->m_navigator = nullptr;
    }
    m_stack.clear();
}

void ViewNavigator::setTransitionDurationForTest(int ms)
{
    g_transitionDuration = qMax(0, ms);
}

int ViewNavigator::transitionDuration()
{
    return g_transitionDuration;
}

View *ViewNavigator::activeView() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().data();
}

QList<View *> ViewNavigator::views() const
{
    QList<View *> out;
    for (const auto &v : m_stack)
        out << v.data();
    return out;
}

QRect ViewNavigator::contentRect() const
{
    View *active = activeView();
    const bool bar = active && active->isActionBarVisible();
    const int top = bar ? m_actionBar->height() : 0;
    // The inset cannot push the bottom above the bar. With height 600, bar 50 and inset 200 the
    // area is 350 high from y 50; with inset 580 it is empty.
    const int bottom = qMax(top, height() - SoftKeyboard::instance()->screenInset());
    return QRect(0, top, width(), bottom - top);
}

void ViewNavigator::pushView(View *view, const QVariant &data, ViewTransition transition)
{
    if (!view || m_stack.contains(view))
        return;
    // Gives the previous arrival its activation before it is deactivated below.
    finishTransition();
    View *from = activeView();
    if (from)
        from->setActive(false);
    view->setParent(this);
    view->m_navigator = this;
    view->setData(data);
    m_stack.append(view);
    // A covered view may change its title, but the bar shows the top one.
    connect(view, &View::actionBarChanged, this, [this, view]() {
        if (view == activeView())
            updateActionBar();
    });
    updateActionBar();
    view->setGeometry(contentRect());
    view->show();
    view->raise();
    startTransition(from, view, from ? transition : NoTransition, false);
}

void ViewNavigator::removeDeletedView(View *view)
{
    // Called from ~View, while the view is still a View.
    m_stack.removeIf([view](const QPointer<View> &v) { return v.isNull() || v.data() == view; });
    // Cleared by hand, as a QPointer still holds the address while ~View runs.
    if (m_arriving == view)
        m_arriving = nullptr;
    if (m_leaving == view)
        m_leaving = nullptr;
    updateActionBar();
}

void ViewNavigator::popView(ViewTransition transition)
{
    if (m_stack.isEmpty())
        return;
    finishTransition();
    // Popping the last view leaves to null: the bar hides and viewChanged carries null.
    View *from = m_stack.takeLast();
    from->setActive(false);
    View *to = activeView();
    updateActionBar();
    if (to) {
        to->setGeometry(contentRect());
        to->show();
        from->raise();
    }
    startTransition(from, to, transition, true);
}

void ViewNavigator::startTransition(View *from, View *to, ViewTransition transition, bool pop)
{
    m_lastTransition = transition;
    m_arriving = to;
    m_leaving = from;
    m_leavingPopped = pop;
    emit viewChanged(to);
    // Without a slide everything, activation included, is done before pushView() or popView()
    // returns.
    if (transition == NoTransition || g_transitionDuration == 0 || !isVisible()) {
        finishTransition();
        return;
    }
    const QRect area = contentRect();
    const QPoint offset = offsetFor(transition, area.size());
    m_animation = new QParallelAnimationGroup(this);
    if (to) {
        auto *in = new QPropertyAnimation(to, "pos");
        in->setStartValue(area.topLeft() + offset);
        in->setEndValue(area.topLeft());
        in->setDuration(g_transitionDuration);
        in->setEasingCurve(QEasingCurve::OutQuad);
        m_animation->addAnimation(in);
        to->move(area.topLeft() + offset);
    }
    if (from) {
        auto *out = new QPropertyAnimation(from, "pos");
        // From its own position, since its bar setting may give it another top than area.
        out->setStartValue(from->pos());
        out->setEndValue(from->pos() - offset);
        out->setDuration(g_transitionDuration);
        out->setEasingCurve(QEasingCurve::OutQuad);
        m_animation->addAnimation(out);
    }
    connect(m_animation, &QAbstractAnimation::finished, this, &ViewNavigator::finishTransition);
    m_animation->start();
}

void ViewNavigator::finishTransition()
{
    if (m_animation) {
        QParallelAnimationGroup *anim = m_animation;
        // Forgotten and disconnected before stop() so this cannot re-enter, and deleted later
        // because the animation's own finished signal may be the caller.
        m_animation = nullptr;
        anim->disconnect(this);
        anim->stop();
        anim->deleteLater();
    }
    QPointer<View> leaving = m_leaving;
    QPointer<View> arriving = m_arriving;
    const bool popped = m_leavingPopped;
    // Cleared before the activation hooks, which may push or pop again.
    m_leaving = nullptr;
    m_arriving = nullptr;
    if (leaving) {
        if (popped) {
            // Its destructor then leaves the stack alone.
            leaving->m_navigator = nullptr;
            leaving->disconnect(this);
            leaving->deleteLater();
            leaving->hide();
        } else {
            leaving->hide();
        }
    }
    // Also puts a view caught halfway into its place before it is activated.
    layoutViews();
    if (arriving && arriving == activeView())
        arriving->setActive(true);
}

void ViewNavigator::updateActionBar()
{
    View *top = activeView();
    if (!top || !top->isActionBarVisible()) {
        m_actionBar->setContents(nullptr, nullptr, nullptr, QString());
        m_actionBar->hide();
    } else {
        m_actionBar->setContents(top->navigationContent(), top->titleContent(), top->actionContent(),
                                 top->title());
        m_actionBar->setGeometry(0, 0, width(), m_actionBar->height());
        m_actionBar->show();
        m_actionBar->raise();
    }
}

void ViewNavigator::layoutViews()
{
    // Covered views keep their old geometry until popView() uncovers them.
    m_actionBar->setGeometry(0, 0, width(), m_actionBar->height());
    if (View *top = activeView())
        top->setGeometry(contentRect());
}

void ViewNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_animation)
        layoutViews();
}

void ViewNavigator::paintEvent(QPaintEvent *)
{
    const int inset = SoftKeyboard::instance()->screenInset();
    if (inset <= 0)
        return;
    QPainter p(this);
    p.fillRect(QRect(0, height() - inset, width(), inset), QColor(0x26, 0x2a, 0x30));
}
