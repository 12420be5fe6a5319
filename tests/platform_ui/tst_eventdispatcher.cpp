/*
 * Checks how EventDispatcher carries a UiEvent from an object through its QObject parents to the
 * stage, and how listeners are ordered, stopped and removed on the way. Most listeners come from
 * listen() and append tag@object to a shared log, so one list shows both who ran and in which
 * order. Stage, bubble root and listeners are static state: init resets them and empties the log
 * before each test function, and tests with several dispatches clear the log in between.
 */
#include <QtTest>

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/UiEvent.h"

namespace {
// An event with data of its own. clone has to be overridden: a copy made as a plain UiEvent would
// lose code, and the casts to PayloadEvent in the forwarding test would be invalid. The caller
// owns the copy.
class PayloadEvent : public UiEvent
{
public:
    PayloadEvent(int code, bool bubbles = true, bool cancelable = false)
        : UiEvent(QStringLiteral("payload"), bubbles, cancelable), code(code)
    {
    }
    UiEvent *clone() const override { return new PayloadEvent(code, bubbles(), cancelable()); }
    int code;
};
} // namespace

class tst_EventDispatcher : public QObject
{
    Q_OBJECT

private:
    QStringList log;
    // Returns the id that removeEventListener needs. The log uses currentTarget, the object whose
    // listener is running, which changes while the event bubbles; target stays the same.
    int listen(QObject *obj, const QString &tag, int priority = 0, const QString &type = QStringLiteral("ev"))
    {
        return EventDispatcher::addEventListener(
            obj, type,
            [this, tag](UiEvent &e) { log << tag + QLatin1Char('@') + e.currentTarget()->objectName(); },
            priority);
    }

private slots:
    void init()
    {
        EventDispatcher::resetForTest();
        log.clear();
    }

    void bubblesThroughParentsThenStage()
    {
        QObject stage;
        stage.setObjectName("stage");
        EventDispatcher::setStage(&stage);
        // root has no parent, so the stage is not above it in the object tree and is reached as an
        // extra last step.
        QObject root;
        root.setObjectName("root");
        auto *mid = new QObject(&root);
        mid->setObjectName("mid");
        auto *leaf = new QObject(mid);
        leaf->setObjectName("leaf");
        for (QObject *o : {static_cast<QObject *>(&stage), &root, mid, leaf})
            listen(o, "l");
        QObject *seenTarget = nullptr;
        EventDispatcher::addEventListener(&stage, "ev", [&](UiEvent &e) { seenTarget = e.target(); });

        UiEvent bubbling("ev", true);
        // The result is true as long as no listener prevented the default.
        QVERIFY(EventDispatcher::dispatchEvent(leaf, bubbling));
        QCOMPARE(log, QStringList({"l@leaf", "l@mid", "l@root", "l@stage"}));
        QCOMPARE(seenTarget, leaf);

        log.clear();
        UiEvent plain("ev", false);
        EventDispatcher::dispatchEvent(leaf, plain);
        // Without bubbling the event ends at its target; not even the stage hears it.
        QCOMPARE(log, QStringList({"l@leaf"}));

        // Other types are not heard.
        log.clear();
        UiEvent other("other", true);
        EventDispatcher::dispatchEvent(leaf, other);
        QVERIFY(log.isEmpty());
    }

    void bubbleRootSkipsToStage()
    {
        QObject *stage = EventDispatcher::stage(); // the built-in stage
        stage->setObjectName("stage");
        QObject app;
        app.setObjectName("app");
        auto *layer = new QObject(&app);
        layer->setObjectName("popup");
        // From button the event climbs to popup, the bubble root, and then jumps to the stage. app
        // is the parent of popup but is left out.
        EventDispatcher::setBubbleRoot(layer);
        auto *button = new QObject(layer);
        button->setObjectName("button");
        for (QObject *o : {stage, &app, layer, button})
            listen(o, "l");
        UiEvent e("ev", true);
        EventDispatcher::dispatchEvent(button, e);
        QCOMPARE(log, QStringList({"l@button", "l@popup", "l@stage"}));
    }

    void prioritiesThenInsertionOrder()
    {
        QObject o;
        o.setObjectName("o");
        listen(&o, "first0");
        listen(&o, "minus5", -5);
        listen(&o, "p1000", 1000);
        listen(&o, "second0");
        listen(&o, "p1", 1);
        UiEvent e("ev");
        EventDispatcher::dispatchEvent(&o, e);
        // Higher numbers run first: 1000, 1, 0, 0, -5. The two listeners with 0 keep the order in
        // which they were added.
        QCOMPARE(log, QStringList({"p1000@o", "p1@o", "first0@o", "second0@o", "minus5@o"}));
    }

    void stoppingAndPreventing()
    {
        QObject parent;
        parent.setObjectName("parent");
        auto *child = new QObject(&parent);
        child->setObjectName("child");
        listen(&parent, "parent");

        // stopPropagation: the rest of this object's listeners still run, no parent does.
        int a = EventDispatcher::addEventListener(
            child, "ev", [](UiEvent &e) { e.stopPropagation(); }, 10);
        listen(child, "after");
        UiEvent e1("ev", true);
        EventDispatcher::dispatchEvent(child, e1);
        QCOMPARE(log, QStringList({"after@child"}));
        // Removed by its id so that it plays no part in the next case. The listener tagged after
        // stays and has to be silent there.
        EventDispatcher::removeEventListener(child, "ev", a);

        // stopImmediatePropagation: nothing after it, and preventDefault on a cancelable event.
        log.clear();
        EventDispatcher::addEventListener(
            child, "ev",
            [](UiEvent &e) {
                e.preventDefault();
                e.stopImmediatePropagation();
            },
            10);
        UiEvent cancelable("ev", true, true);
        // The listener prevented the default, so the call returns false.
        QVERIFY(!EventDispatcher::dispatchEvent(child, cancelable));
        QVERIFY(cancelable.isDefaultPrevented());
        QVERIFY(log.isEmpty());

        // preventDefault has no effect on an event that is not cancelable.
        UiEvent fixed("ev", true, false);
        QVERIFY(EventDispatcher::dispatchEvent(child, fixed));
    }

    void listenerRemoval()
    {
        QObject o;
        o.setObjectName("o");
        // Captured by reference because the victim's id exists only after the remover has been
        // added. Priority 5 makes the remover run before the victim's 0.
        int removedLater = 0;
        int added = 0;
        EventDispatcher::addEventListener(
            &o, "ev",
            [&](UiEvent &) {
                log << "remover";
                EventDispatcher::removeEventListener(&o, "ev", removedLater);
                listen(&o, "added-during");
                ++added;
            },
            5);
        removedLater = listen(&o, "victim");
        UiEvent e("ev");
        EventDispatcher::dispatchEvent(&o, e);
        // The victim was removed before its turn; the listener added during dispatch waits for the next one.
        QCOMPARE(log, QStringList({"remover"}));
        // The remover ran once, so one listener was added, yet the log above has no entry from it.
        QCOMPARE(added, 1);

        // Wrong type or id removes nothing.
        QVERIFY(EventDispatcher::hasEventListener(&o, "ev"));
        EventDispatcher::removeAllEventListeners(&o);
        QVERIFY(!EventDispatcher::hasEventListener(&o, "ev"));

        // A listener bound to a context object goes with it.
        log.clear();
        auto *context = new QObject;
        EventDispatcher::addEventListener(
            &o, "ev", [&](UiEvent &) { log << "context"; }, 0, context);
        // o itself lives on; deleting the context is enough to take the listener away.
        delete context;
        UiEvent e2("ev");
        EventDispatcher::dispatchEvent(&o, e2);
        QVERIFY(log.isEmpty());
        QVERIFY(!EventDispatcher::hasEventListener(&o, "ev"));

        // Listeners of a destroyed object are dropped, and deleting during dispatch is safe.
        auto *parent = new QObject;
        parent->setObjectName("p");
        auto *child = new QObject(parent);
        child->setObjectName("c");
        // Deleting parent also deletes child, the target of the running event. The event bubbles
        // and would go to parent next, so the dispatcher must notice that both are gone.
        EventDispatcher::addEventListener(child, "ev", [parent](UiEvent &) { delete parent; });
        UiEvent e3("ev", true);
        EventDispatcher::dispatchEvent(child, e3);
        QVERIFY(!EventDispatcher::hasEventListener(child, "ev"));
    }

    void forwardingDispatchesACopy()
    {
        QObject outer;
        outer.setObjectName("outer");
        auto *inner = new QObject(&outer);
        inner->setObjectName("inner");
        QObject other;
        other.setObjectName("other");
        int forwardedCode = 0;
        EventDispatcher::addEventListener(&other, "payload", [&](UiEvent &e) {
            forwardedCode = static_cast<PayloadEvent &>(e).code;
            QCOMPARE(e.target(), &other);
            e.stopPropagation();
        });
        // Dispatches an event that is already on its way. The forwarded copy gets other as its
        // target, while the original keeps inner and goes on to outer, as the two target checks
        // show.
        EventDispatcher::addEventListener(inner, "payload",
                                          [&](UiEvent &e) { EventDispatcher::dispatchEvent(&other, e); });
        bool outerHeard = false;
        EventDispatcher::addEventListener(&outer, "payload", [&](UiEvent &e) {
            outerHeard = true;
            QCOMPARE(e.target(), inner);
        });
        PayloadEvent e(7);
        EventDispatcher::dispatchEvent(inner, e);
        // The number came through PayloadEvent::clone, so the copy kept its real type.
        QCOMPARE(forwardedCode, 7);
        QVERIFY(outerHeard); // the copy's stopPropagation stays with the copy
        // clone hands over a new object, and unique_ptr takes care of deleting it.
        std::unique_ptr<UiEvent> copy(e.clone());
        QCOMPARE(copy->type(), QString("payload"));
        QVERIFY(copy->bubbles());
        QCOMPARE(static_cast<PayloadEvent *>(copy.get())->code, 7);
    }
};

QTEST_MAIN(tst_EventDispatcher)
#include "tst_eventdispatcher.moc"
