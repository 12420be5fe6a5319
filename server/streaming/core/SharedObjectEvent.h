#pragma once

#include <QString>
#include <QVariant>

// One event of a shared object message, as the server sends it.
struct SharedObjectEvent
{
    enum Type : quint8
    {
        UseSuccess = 11,
        Clear = 8,
        Change = 4,
        Remove = 9,
        Success = 5,
    };

    Type type = Change;
    QString name;
    QVariant value;

    static SharedObjectEvent change(const QString &name, const QVariant &value)
    {
        return {Change, name, value};
    }
    static SharedObjectEvent remove(const QString &name) { return {Remove, name, {}}; }
};
