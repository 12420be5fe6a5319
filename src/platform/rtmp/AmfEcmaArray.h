#pragma once

#include <QMetaType>
#include <QVariantMap>

// An associative array, kept apart from a plain object (QVariantMap) so that it
// is sent back with the same marker it arrived with.
struct AmfEcmaArray
{
    QVariantMap values;

    bool operator==(const AmfEcmaArray &o) const { return values == o.values; }
    bool operator!=(const AmfEcmaArray &o) const { return !(*this == o); }
};
Q_DECLARE_METATYPE(AmfEcmaArray)
