#include "broadcaster/skin/AppStyleSheet.h"

#include "platform/ui/StyleSheet.h"

#include <QColor>

void AppStyleSheet::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The tabs: the selected one has the colour of the header beneath it, so tab and page read as one,
    // with a green stripe on top; the other sits back in the bar's navy.
    StyleSheet::setStyleDeclaration(QStringLiteral("SarvikTabs"),
                                    {{QStringLiteral("backgroundColor"), QColor(0x26, 0x40, 0x58)},
                                     {QStringLiteral("backgroundAlpha"), 1.0},
                                     {QStringLiteral("borderStyle"), QStringLiteral("none")},
                                     {QStringLiteral("cornerRadius"), 6},
                                     {QStringLiteral("color"), QColor(0xa9, 0xbc, 0xcd)},
                                     {QStringLiteral("fontWeight"), QStringLiteral("normal")}});
    StyleSheet::setStyleDeclaration(QStringLiteral("selectedSarvikTabs"),
                                    {{QStringLiteral("backgroundColor"), QColor(0x3b, 0x60, 0x7d)},
                                     {QStringLiteral("backgroundAlpha"), 1.0},
                                     {QStringLiteral("borderStyle"), QStringLiteral("none")},
                                     {QStringLiteral("cornerRadius"), 6},
                                     {QStringLiteral("accentColor"), QColor(0x6f, 0xb7, 0x53)},
                                     {QStringLiteral("accentThickness"), 3},
                                     {QStringLiteral("color"), QColor(0xff, 0xff, 0xff)},
                                     {QStringLiteral("fontWeight"), QStringLiteral("bold")}});
}
