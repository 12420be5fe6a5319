#pragma once

#include "broadcaster/model/ValueObject.h"

#include <QList>
#include <QObject>

// An observable list of select items; the list owns its items.
class ValueObjectList : public QObject
{
    Q_OBJECT
public:
    explicit ValueObjectList(QObject *parent = nullptr) : QObject(parent) {}

    ValueObject *append(const QString &label, double value)
    {
        auto *item = new ValueObject(label, value, this);
        m_items.append(item);
        emit changed();
        return item;
    }
    int size() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The item at i, or none outside the list.
    ValueObject *at(int i) const { return i >= 0 && i < m_items.size() ? m_items.at(i) : nullptr; }
    int indexOf(const ValueObject *item) const { return int(m_items.indexOf(item)); }

signals:
    void changed();

private:
    QList<ValueObject *> m_items;
};
