#pragma once

#include "broadcaster/collection/Node.h"

#include <QVariant>

// Unbounded append-only list with a read cursor of its own; entries leave only all at
// once through clear(). peek() and peekLast() give an invalid QVariant for none.
class Queue
{
public:
    Queue() = default;
    virtual ~Queue();
    Queue(const Queue &) = delete;
    Queue &operator=(const Queue &) = delete;

    bool isEmpty() const { return m_first == nullptr; }
    // Appends the item and puts the cursor back on the first entry.
    virtual void enqueue(const QVariant &item);
    QVariant peek() const;
    void moveCursorForPeek();
    void resetCursorForPeek() { m_cursor = m_first; }
    QVariant peekLast() const;
    virtual void clear();

private:
    Node *m_first = nullptr;
    Node *m_last = nullptr;
    Node *m_cursor = nullptr;
};
