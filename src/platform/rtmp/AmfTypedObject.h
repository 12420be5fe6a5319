#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

// An object with a class name; anonymous objects are plain QVariantMaps.
struct AmfTypedObject
{
    QString className;
    QVariantMap values;

    bool operator==(const AmfTypedObject &o) const { return className == o.className && values == o.values; }
    bool operator!=(const AmfTypedObject &o) const { return !(*this == o); }
};
Q_DECLARE_METATYPE(AmfTypedObject)
