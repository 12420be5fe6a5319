#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// An event with a type string that travels from a target object up its QObject parents and
// finally to the stage (see EventDispatcher). Subclasses carry a payload and override clone().
class UiEvent
{
public:
    explicit UiEvent(const QString &type, bool bubbles = false, bool cancelable = false);
    virtual ~UiEvent();

    // A copy with the same type, flags and payload, never dispatched yet.
    virtual UiEvent *clone() const;

    QString type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

    QObject *target() const { return m_target; }
    QObject *currentTarget() const { return m_currentTarget; }

    // Listeners of the current object still run; no further object is visited.
    void stopPropagation() { m_stopped = true; }
    // No further listener runs, not even on the current object.
    void stopImmediatePropagation() { m_stopped = m_stoppedImmediately = true; }
    bool isPropagationStopped() const { return m_stopped; }
    bool isImmediatePropagationStopped() const { return m_stoppedImmediately; }

    // Only a cancelable event can have its default action prevented.
    void preventDefault()
    {
        if (m_cancelable)
            m_defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

protected:
    UiEvent(const UiEvent &other);
    UiEvent &operator=(const UiEvent &) = delete;

private:
    friend class EventDispatcher;

    QString m_type;
    bool m_bubbles;
    bool m_cancelable;
    bool m_stopped = false;
    bool m_stoppedImmediately = false;
    bool m_defaultPrevented = false;
    bool m_dispatched = false;
    QPointer<QObject> m_target;
    QPointer<QObject> m_currentTarget;
};
