#pragma once

#include <QVariant>

// One entry of a Queue: the stored item and the entry after it.
class Node
{
public:
    explicit Node(const QVariant &data = QVariant()) : data(data) {}
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    Node *next = nullptr;
    QVariant data;
};
