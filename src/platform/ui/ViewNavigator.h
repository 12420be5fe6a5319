#pragma once

#include "platform/ui/ViewTransition.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class ActionBar;
class QParallelAnimationGroup;
class View;

// A stack of full-screen views below an action bar. Views beneath the top stay alive (hidden);
// a popped view is deleted once its transition has ended. The leaving view is deactivated before
// its transition, the arriving one activated after it. A push or pop during a running transition
// first brings that transition to its end.
class ViewNavigator : public QWidget
{
    Q_OBJECT
public:
    explicit ViewNavigator(QWidget *parent = nullptr);
    ~ViewNavigator() override;

    // Takes ownership of the view.
    void pushView(View *view, const QVariant &data = {}, ViewTransition transition = SlideLeft);
    void popView(ViewTransition transition = SlideRight);

    View *activeView() const; // the top of the stack (also while it slides in)
    int length() const { return m_stack.size(); }
    QList<View *> views() const;
    bool isTransitionRunning() const { return m_animation != nullptr; }
    // The transition of the last push or pop.
    ViewTransition lastTransition() const { return m_lastTransition; }

    ActionBar *actionBar() const { return m_actionBar; }
    QRect contentRect() const;

    static void setTransitionDurationForTest(int ms);
    static int transitionDuration();

signals:
    void viewChanged(View *active);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The emulated keyboard's space while the screen is shrunk above it.
    void paintEvent(QPaintEvent *event) override;

private:
    friend class View;

    void removeDeletedView(View *view);
    void startTransition(View *from, View *to, ViewTransition transition, bool pop);
    void finishTransition();
    void updateActionBar();
    void layoutViews();

    ActionBar *m_actionBar;
    QList<QPointer<View>> m_stack;
    QParallelAnimationGroup *m_animation = nullptr;
    QPointer<View> m_arriving;
    QPointer<View> m_leaving;
    bool m_leavingPopped = false;
    ViewTransition m_lastTransition = NoTransition;
};
