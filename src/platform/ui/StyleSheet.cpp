/*
 * Keeps one process-wide table of style maps under their names and reads loosely typed style
 * values as colours and numbers. Lookups go to the table at the time of the call, so a replaced
 * declaration reaches callers when they ask again. A value that is missing or cannot be read comes
 * back as an invalid colour or variant, or as the caller's default.
 */
#include "platform/ui/StyleSheet.h"

#include <QHash>

namespace {
QHash<QString, QVariantMap> &declarations()
{
    static QHash<QString, QVariantMap> map;
    return map;
}
} // namespace

void StyleSheet::setStyleDeclaration(const QString &styleName, const QVariantMap &styles)
{
    declarations().insert(styleName, styles);
}

QVariantMap StyleSheet::styleDeclaration(const QString &styleName)
{
    return declarations().value(styleName);
}

QVariant StyleSheet::value(const QString &styleName, const QString &style)
{
    if (styleName.isEmpty())
        return {};
    // constFind() leaves the table as it is, so asking for an unknown name adds no empty
    // declaration.
    const auto it = declarations().constFind(styleName);
    return it == declarations().constEnd() ? QVariant() : it->value(style);
}

bool StyleSheet::isInheriting(const QString &style)
{
    static const QStringList names = {QStringLiteral("color"),       QStringLiteral("chromeColor"),
                                      QStringLiteral("symbolColor"), QStringLiteral("focusColor"),
                                      QStringLiteral("fontFamily"),  QStringLiteral("fontSize"),
                                      QStringLiteral("fontWeight")};
    return names.contains(style);
}

QColor StyleSheet::toColor(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QColor();
    switch (value.typeId()) {
    case QMetaType::QColor:
        return value.value<QColor>();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            bool ok = false;
            // The mask drops a leading alpha byte: "0xFF3B6485" and "0x3B6485" give the same
            // opaque colour.
            const uint rgb = text.mid(2).toUInt(&ok, 16);
            return ok ? QColor::fromRgb(QRgb(rgb & 0xFFFFFF)) : QColor();
        }
        return QColor(text);
    }
    default: {
        bool ok = false;
        // A negative number wraps before the mask, so -1 reads as 0xFFFFFF, white.
        const qlonglong rgb = value.toLongLong(&ok);
        return ok ? QColor::fromRgb(QRgb(quint32(rgb) & 0xFFFFFF)) : QColor();
    }
    }
}

double StyleSheet::toNumber(const QVariant &value, double def)
{
    if (!value.isValid() || value.typeId() == QMetaType::QColor)
        return def;
    // Text counts when the whole of it is a number: "12.5" gives 12.5, "12px" gives def.
    bool ok = false;
    const double n = value.toDouble(&ok);
    return ok ? n : def;
}
