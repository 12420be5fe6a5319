#pragma once

#include <QObject>
#include <QString>

// An item of the drop-down select: a shown label and the number it stands for.
// Observers hear of every change of a field.
class ValueObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit ValueObject(const QString &label = QString(), double value = 0, QObject *parent = nullptr)
        : QObject(parent), m_label(label), m_value(value)
    {
    }

    QString label() const { return m_label; }
    double value() const { return m_value; }
    void setLabel(const QString &label)
    {
        if (label == m_label)
            return;
        m_label = label;
        emit labelChanged();
    }
    void setValue(double value)
    {
        if (value == m_value)
            return;
        m_value = value;
        emit valueChanged();
    }

signals:
    void labelChanged();
    void valueChanged();

private:
    QString m_label;
    double m_value;
};
