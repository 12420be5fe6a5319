/*
 * Keeps all listeners in one static table and runs each event along a chain of objects fixed
 * before the first listener is called. Entries are shared and carry a removed flag, so a running
 * dispatch can skip those dropped since it took its snapshot. The destroyed signals of objects and
 * contexts clear the table. Nothing here locks it, so all calls must stay on one thread.
 */
#include "platform/ui/EventDispatcher.h"

#include "platform/ui/UiEvent.h"

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <memory>

namespace {

const char *const kBubbleRootProperty = "_kerloBubbleRoot";

struct Entry
{
    int id;
    int priority;
    QString type;
    EventDispatcher::Listener fn;
    // Tells an entry that never had a context from one whose context has died, since the pointer
    // is null in both cases.
    bool hasContext = false;
    QPointer<QObject> context;
    bool removed = false;
};

using EntryPtr = std::shared_ptr<Entry>;

struct Table
{
    // The keys are plain pointers. dropObject() must run when an object dies, or a new object at
    // the same address would inherit its listeners.
    QHash<QObject *, QVector<EntryPtr>> byObject;
    QHash<QObject *, QMetaObject::Connection> watches;
    QPointer<QObject> stage;
    std::unique_ptr<QObject> ownStage;
    // Starts at 1 because addEventListener() returns 0 for a refused call.
    int nextId = 1;
};

Table &table()
{
    static Table t;
    return t;
}

void dropObject(QObject *obj)
{
    Table &t = table();
    auto it = t.byObject.find(obj);
    if (it != t.byObject.end()) {
        // Snapshots may still hold these entries, so erasing the list alone would not stop them
        // from being called.
        for (const EntryPtr &e : *it)
            e->removed = true;
        t.byObject.erase(it);
    }
    auto w = t.watches.find(obj);
    if (w != t.watches.end()) {
        // Without this, adding listeners to the object again would leave two watches on it.
        QObject::disconnect(*w);
        t.watches.erase(w);
    }
}

void removeEntry(QObject *obj, int id)
{
    Table &t = table();
    auto it = t.byObject.find(obj);
    if (it == t.byObject.end())
        return;
    QVector<EntryPtr> &list = *it;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i]->id == id) {
            list[i]->removed = true;
            list.removeAt(i);
            break;
        }
    }
    // Erases the list that the reference above points to, so it must not be used after this.
    if (list.isEmpty())
        dropObject(obj);
}

void callListeners(QObject *obj, UiEvent &event)
{
    Table &t = table();
    auto it = t.byObject.constFind(obj);
    if (it == t.byObject.constEnd())
        return;
    // A snapshot, so that listeners may add or remove listeners while they run.
    QVector<EntryPtr> snapshot;
    for (const EntryPtr &e : *it) {
        if (e->type == event.type())
            snapshot.append(e);
    }
    for (const EntryPtr &e : snapshot) {
        if (e->removed || (e->hasContext && !e->context))
            continue;
        // The snapshot shares ownership of the entry, so a listener may remove itself while its
        // function is running.
        e->fn(event);
        if (event.isImmediatePropagationStopped())
            return;
    }
}

} // namespace

int EventDispatcher::addEventListener(QObject *obj, const QString &type, Listener fn, int priority,
                                      QObject *context)
{
    if (!obj || !fn)
        return 0;
    Table &t = table();
    auto e = std::make_shared<Entry>();
    e->id = t.nextId++;
    e->priority = priority;
    e->type = type;
    e->fn = std::move(fn);
    if (context) {
        e->hasContext = true;
        e->context = context;
        const int id = e->id;
        QPointer<QObject> guard(obj);
        // The guard covers an object that dies before the context. If the listener was already
        // removed by hand, its id is no longer found and nothing happens.
        QObject::connect(context, &QObject::destroyed, [guard, obj, id]() {
            if (guard)
                removeEntry(obj, id);
        });
    }
    QVector<EntryPtr> &list = t.byObject[obj];
    // Keep the list sorted by priority, stable for equal priorities.
    auto pos = std::upper_bound(list.begin(), list.end(), priority,
                                [](int p, const EntryPtr &x) { return p > x->priority; });
    // With priorities 10, 5, 5, 0 in the list, a new 5 goes in just before the 0.
    list.insert(pos, e);
    // One watch serves all listeners of an object.
    if (!t.watches.contains(obj))
        t.watches.insert(obj, QObject::connect(obj, &QObject::destroyed, [obj]() { dropObject(obj); }));
    return e->id;
}

void EventDispatcher::removeEventListener(QObject *obj, const QString &type, int id)
{
    Table &t = table();
    auto it = t.byObject.constFind(obj);
    if (it == t.byObject.constEnd())
        return;
    for (const EntryPtr &e : *it) {
        if (e->id == id && e->type == type) {
            removeEntry(obj, id);
            // Must leave the loop at once, as the removal has changed the list being walked.
            return;
        }
    }
}

void EventDispatcher::removeAllEventListeners(QObject *obj)
{
    dropObject(obj);
}

bool EventDispatcher::hasEventListener(QObject *obj, const QString &type)
{
    Table &t = table();
    auto it = t.byObject.constFind(obj);
    if (it == t.byObject.constEnd())
        return false;
    return std::any_of(it->begin(), it->end(), [&](const EntryPtr &e) { return e->type == type; });
}

bool EventDispatcher::dispatchEvent(QObject *target, UiEvent &event)
{
    if (!target)
        return !event.isDefaultPrevented();
    if (event.m_dispatched) {
        std::unique_ptr<UiEvent> copy(event.clone());
        // Lets the copy pass the check above instead of being cloned again without end. The copy
        // lives only for this call, so listeners must not keep a reference to it.
        copy->m_dispatched = false;
        return dispatchEvent(target, *copy);
    }
    event.m_dispatched = true;
    event.m_target = target;

    // Reparenting by a listener does not alter the route, and an object deleted on the way reads
    // as null and is skipped.
    QVector<QPointer<QObject>> chain;
    chain.append(target);
    if (event.bubbles()) {
        QObject *o = target;
        // The bubble root itself is still in the chain; only its parents are left out.
        while (!isBubbleRoot(o) && o->parent()) {
            o = o->parent();
            chain.append(o);
        }
    }
    QObject *st = stage();
    if (event.bubbles() || target == st) {
        // A stage that is already the target or one of its ancestors would otherwise hear the
        // event twice.
        if (!chain.contains(QPointer<QObject>(st)))
            chain.append(st);
    }

    for (const QPointer<QObject> &obj : chain) {
        if (!obj)
            continue;
        event.m_currentTarget = obj;
        callListeners(obj, event);
        if (event.isPropagationStopped())
            break;
    }
    event.m_currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

void EventDispatcher::setStage(QObject *stage)
{
    table().stage = stage;
}

QObject *EventDispatcher::stage()
{
    Table &t = table();
    // Once a stage that was set is destroyed, this pointer is null and the dispatcher's own stage
    // takes over again.
    if (t.stage)
        return t.stage;
    if (!t.ownStage) {
        t.ownStage = std::make_unique<QObject>();
        t.ownStage->setObjectName(QStringLiteral("stage"));
    }
    return t.ownStage.get();
}

void EventDispatcher::setBubbleRoot(QObject *obj, bool root)
{
    // An invalid QVariant removes the dynamic property altogether.
    if (obj)
        obj->setProperty(kBubbleRootProperty, root ? QVariant(true) : QVariant());
}

bool EventDispatcher::isBubbleRoot(const QObject *obj)
{
    return obj && obj->property(kBubbleRootProperty).toBool();
}

void EventDispatcher::resetForTest()
{
    Table &t = table();
    // A copy of the keys, because dropObject() erases from the table during the loop.
    const auto objects = t.byObject.keys();
    for (QObject *o : objects)
        dropObject(o);
    t.stage = nullptr;
}
