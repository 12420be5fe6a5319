#pragma once

#include <QColor>
#include <QVariantMap>

// The app's style sheet: named style declarations that a component (or a skin) takes through its
// style name, and the rules shared by every style lookup: which styles a component inherits from
// the components around it, and how a colour style is read.
class StyleSheet
{
public:
    // Replaces the declaration of that style name. Set it before the controls that use it draw.
    static void setStyleDeclaration(const QString &styleName, const QVariantMap &styles);
    static QVariantMap styleDeclaration(const QString &styleName);
    // The value of one style in a named declaration; invalid when either is absent.
    static QVariant value(const QString &styleName, const QString &style);

    // Styles that reach a component from its ancestors while it sets none of its own: "color",
    // "chromeColor", "symbolColor", "focusColor" and the font styles.
    static bool isInheriting(const QString &style);

    // A colour style given as a QColor, a number 0xRRGGBB, a text "0xRRGGBB" or a colour name
    // ("white", "#3b6485"); invalid when unset or unreadable.
    static QColor toColor(const QVariant &value);
    // A number style; def when unset or not a number.
    static double toNumber(const QVariant &value, double def);
};
