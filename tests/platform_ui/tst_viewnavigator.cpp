/*
 * Drives a ViewNavigator through pushes, pops and slides and checks which views become active and
 * in what order. The views append their name with "+" or "-" to a list owned by the test, so a
 * single comparison shows both the callbacks that ran and their sequence. The transition duration
 * is set through a static function and outlives a navigator, so the tests set the value they need
 * before creating one. With a duration of 0 the results can be checked right after a call; with a
 * real duration the checks must let the event loop run.
 */
#include <QtTest>

#include "platform/ui/ActionBar.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewNavigator.h"

#include <QLabel>

namespace {
class LoggingView : public View
{
public:
    // The list is borrowed, not owned, so it must outlive the view. The tests declare it before
    // the navigator, and locals are destroyed in reverse order.
    LoggingView(const QString &name, QStringList *log) : m_name(name), m_log(log) { setObjectName(name); }

protected:
    void activate() override { *m_log << m_name + "+"; }
    void deactivate() override { *m_log << m_name + "-"; }

private:
    QString m_name;
    QStringList *m_log;
};
} // namespace

class tst_ViewNavigator : public QObject
{
    Q_OBJECT

private slots:
    void pushAndPopKeepViewsBeneath()
    {
        ViewNavigator::setTransitionDurationForTest(0);
        QStringList log;
        ViewNavigator nav;
        nav.resize(480, 800);
        nav.show();
        auto *login = new LoggingView("login", &log);
        nav.pushView(login);
        QCOMPARE(log, QStringList({"login+"}));
        QVERIFY(login->isActive());

        auto *video = new LoggingView("video", &log);
        nav.pushView(video, QVariant("data"));
        auto *chat = new LoggingView("chat", &log);
        // The spy must exist before the push, because with no transition the signal is emitted
        // inside pushView().
        QSignalSpy chatActivated(chat, &View::activated);
        nav.pushView(chat);
        // The covered view logs its "-" before the new one logs its "+", so two views are never
        // active at once.
        QCOMPARE(log, QStringList({"login+", "login-", "video+", "video-", "chat+"}));
        QCOMPARE(chatActivated.size(), 1);
        QCOMPARE(nav.length(), 3);
        QCOMPARE(nav.activeView(), chat);
        QCOMPARE(video->data(), QVariant("data"));
        QVERIFY(!video->isVisible()); // covered, alive
        QCOMPARE(nav.views(), QList<View *>({login, video, chat}));

        // QPointer turns null when the view is deleted. The deletion may come later through the
        // event loop, so the check below polls for it.
        QPointer<View> popped = chat;
        log.clear();
        nav.popView();
        QCOMPARE(log, QStringList({"chat-", "video+"}));
        QCOMPARE(nav.activeView(), video);
        QVERIFY(video->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!popped, 10000); // a popped view is dropped
        QCOMPARE(nav.length(), 2);

        // Pushing the same view twice does nothing; popping the last view empties the stack.
        nav.pushView(video);
        QCOMPARE(nav.length(), 2);
        nav.popView();
        nav.popView();
        QCOMPARE(nav.length(), 0);
        QVERIFY(!nav.activeView());
        // A pop on an empty stack must do nothing; the test passes by getting through this call.
        nav.popView();
    }

    void slideTransitionMovesBothViews()
    {
        ViewNavigator::setTransitionDurationForTest(400);
        QStringList log;
        ViewNavigator nav;
        nav.resize(480, 800);
        nav.show();
        auto *first = new LoggingView("first", &log);
        nav.pushView(first);
        auto *second = new LoggingView("second", &log);
        nav.pushView(second, {}, SlideLeft);
        QVERIFY(nav.isTransitionRunning());
        QCOMPARE(log, QStringList({"first+", "first-"})); // the arriving view waits for the slide's end
        QVERIFY(second->x() > 0);                         // enters from the right
        // Polling runs the event loop and so the animation. The arriving view must have left its
        // start at the right edge while the leaving one has moved past the left edge.
        QTRY_VERIFY_WITH_TIMEOUT(second->x() < 480 && first->x() < 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(second->isActive(), 10000);
        // The resting place is the corner of the content area, which lies below the action bar
        // when that is shown.
        QCOMPARE(second->pos(), nav.contentRect().topLeft());
        QVERIFY(!first->isVisible());

        // A pop during a running push first completes the push.
        auto *third = new LoggingView("third", &log);
        nav.pushView(third);
        QVERIFY(nav.isTransitionRunning());
        // The push has already logged "second-" at its start. Clearing here leaves just what the
        // pop causes: "third+" from completing the push, then "third-" from leaving.
        log.clear();
        nav.popView(SlideRight);
        QCOMPARE(log, QStringList({"third+", "third-"}));
        QVERIFY(second->x() < 0); // comes back from the left
        QTRY_VERIFY_WITH_TIMEOUT(second->isActive(), 10000);
        QCOMPARE(second->pos(), nav.contentRect().topLeft());
        ViewNavigator::setTransitionDurationForTest(0);
    }

    void actionBarShowsTheActiveViewsContent()
    {
        ViewNavigator::setTransitionDurationForTest(0);
        QStringList log;
        ViewNavigator nav;
        nav.resize(480, 800);
        nav.show();
        auto *a = new LoggingView("a", &log);
        auto *indicator = new QLabel("on air");
        auto *menu = new QLabel("menu");
        // The view lends these widgets to the action bar while it is active. They are set before
        // the push, so the bar must pick them up on activation.
        a->setNavigationContent(indicator);
        a->setActionContent(menu);
        a->setTitle("Title A");
        nav.pushView(a);
        QCOMPARE(nav.actionBar()->navigationContent(), indicator);
        QCOMPARE(nav.actionBar()->actionContent(), menu);
        QCOMPARE(nav.actionBar()->title(), QString("Title A"));
        QVERIFY(indicator->isVisible());
        QCOMPARE(nav.contentRect().top(), nav.actionBar()->height());
        QCOMPARE(a->geometry(), nav.contentRect());

        auto *b = new LoggingView("b", &log);
        b->setActionBarVisible(false);
        nav.pushView(b);
        QVERIFY(!nav.actionBar()->isVisible());
        // Without the bar the view gets the whole navigator, 480 by 800, instead of the area below
        // the bar.
        QCOMPARE(b->geometry(), nav.rect());
        QCOMPARE(indicator->parentWidget(), a); // handed back
        QVERIFY(!indicator->isVisible());

        nav.popView();
        QCOMPARE(nav.actionBar()->navigationContent(), indicator);
        QVERIFY(indicator->isVisible());

        // Deleting a view with lent contents leaves the bar clean.
        QPointer<QLabel> guard(indicator);
        // The view is deleted directly, not popped, while its label sits in the bar. The label
        // must still die with its view, and the navigator must drop the view from its stack.
        delete a;
        QVERIFY(!guard);
        QCOMPARE(nav.length(), 0);
    }
};

QTEST_MAIN(tst_ViewNavigator)
#include "tst_viewnavigator.moc"
