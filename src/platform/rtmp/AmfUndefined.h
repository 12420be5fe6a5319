#pragma once

#include <QMetaType>

// The AMF "undefined" value, kept apart from null (QVariant::fromValue(nullptr)).
struct AmfUndefined
{
    bool operator==(const AmfUndefined &) const { return true; }
    bool operator!=(const AmfUndefined &) const { return false; }
};
Q_DECLARE_METATYPE(AmfUndefined)
