/*
 * Keeps items in a singly linked list that owns its nodes, while a separate cursor walks them for
 * reading without removing anything.
 */
#include "broadcaster/collection/Queue.h"

Queue::~Queue()
{
    clear();
}

void Queue::enqueue(const QVariant &item)
{
    Node *node = new Node(item);
    if (m_last)
        m_last->next = node;
    else
        m_first = node;
    m_last = node;
    // Restarts a reading in progress: with the cursor on b of a, b, adding c puts it back on a.
    m_cursor = m_first;
}

QVariant Queue::peek() const
{
    return m_cursor ? m_cursor->data : QVariant();
}

void Queue::moveCursorForPeek()
{
    if (m_cursor)
        m_cursor = m_cursor->next;
}

QVariant Queue::peekLast() const
{
    return m_last ? m_last->data : QVariant();
}

void Queue::clear()
{
    // Iterative, so a long history cannot exhaust the stack.
    Node *node = m_first;
    while (node) {
        Node *next = node->next;
        delete node;
        node = next;
    }
    m_first = m_last = m_cursor = nullptr;
}
