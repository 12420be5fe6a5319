#pragma once

#include <QObject>
#include <QString>

#include <functional>

class UiEvent;

// Listeners per object and event type. Dispatch calls the target's listeners; a bubbling event
// then visits each QObject parent in turn, and finally the stage. An object marked as a bubble
// root (the pop-up layer) ends the climb, so events of pop-ups go from there straight to the stage.
//
// Within one object listeners run by priority (higher first), then in the order they were added.
// A listener added during a dispatch is not called by it; one removed during a dispatch is not
// called after its removal. Listeners of a destroyed object, or whose context object is destroyed,
// are dropped.
class EventDispatcher
{
public:
    using Listener = std::function<void(UiEvent &)>;

    static int addEventListener(QObject *obj, const QString &type, Listener fn, int priority = 0,
                                QObject *context = nullptr);
    static void removeEventListener(QObject *obj, const QString &type, int id);
    static void removeAllEventListeners(QObject *obj);
    static bool hasEventListener(QObject *obj, const QString &type);

    // Returns false when a listener prevented the default action. An event that is being or has
    // been dispatched is copied (clone()) and the copy dispatched, so forwarding an event from a
    // listener leaves the outer dispatch untouched.
    static bool dispatchEvent(QObject *target, UiEvent &event);

    // The stage: the top of the display tree, heard last by every bubbling event and the target of
    // stage-level events such as hardware keys. A plain object of its own until one is set.
    static void setStage(QObject *stage);
    static QObject *stage();

    static void setBubbleRoot(QObject *obj, bool root = true);
    static bool isBubbleRoot(const QObject *obj);

    // Drops every listener and the stage that was set.
    static void resetForTest();
};
