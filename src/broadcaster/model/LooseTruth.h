#pragma once

#include <QVariant>

// How the server's answers and entries compare with true and false when types
// are converted: true, 1 and "1" are true; false, 0, "0" and "" are false;
// a missing value (null, undefined) and anything else is neither.
class LooseTruth
{
public:
    LooseTruth() = delete;

    enum Value
    {
        Neither,
        True,
        False
    };

    static Value of(const QVariant &value);
    static bool isTrue(const QVariant &value) { return of(value) == True; }
    static bool isFalse(const QVariant &value) { return of(value) == False; }
    // The first value of a result, or none when the result carried none.
    static Value ofFirst(const QVariantList &values)
    {
        return values.isEmpty() ? Neither : of(values.first());
    }

    // A Boolean field of a shared-object entry: true and false as they are, a
    // missing value false, any other value by its truth (non-zero numbers,
    // non-empty texts).
    static bool field(const QVariantMap &entry, const QString &key);
    // A rotation in whole degrees: cut toward zero; not a finite number gives 0.
    static int wholeDegrees(const QVariant &value);
};
