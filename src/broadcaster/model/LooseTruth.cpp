/*
 * Applies two different conversions to loosely typed values. One compares with true and false and
 * may answer neither, the other asks for plain truth, so the number 2 is Neither to of() but true
 * to field(), and the text "0" is False to of() but true to field(). Both rely on the same test
 * for numeric types, while wholeDegrees() is a separate, guarded cut to int.
 */
#include "broadcaster/model/LooseTruth.h"

#include <cmath>
#include <limits>

namespace {
LooseTruth::Value fromNumber(double d)
{
    if (d == 1)
        return LooseTruth::True;
    if (d == 0)
        return LooseTruth::False;
    return LooseTruth::Neither;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}
} // namespace

LooseTruth::Value LooseTruth::of(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return Neither;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? True : False;
    if (isNumber(value))
        return fromNumber(value.toDouble());
    if (value.typeId() == QMetaType::QString) {
        // A text converts to a number first: blanks are 0, "1.0" is 1, "true" is no number.
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return False;
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok ? fromNumber(d) : Neither;
    }
    return Neither;
}

bool LooseTruth::field(const QVariantMap &entry, const QString &key)
{
    const QVariant v = entry.value(key);
    if (!v.isValid() || v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v)) {
        const double d = v.toDouble();
        // NaN differs from 0, so it needs its own test to count as false.
        return d != 0 && !std::isnan(d);
    }
    if (v.typeId() == QMetaType::QString)
        return !v.toString().isEmpty();
    return true;
}

int LooseTruth::wholeDegrees(const QVariant &value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return 0;
    // The cut comes before the range check, so 2147483647.5 still fits; converting a larger value
    // to int would be undefined.
    const double cut = std::trunc(d);
    if (cut > std::numeric_limits<int>::max() || cut < std::numeric_limits<int>::min())
        return 0;
    return int(cut);
}
