#include "broadcaster/skin/AppStyleSheet.h"

#include "platform/ui/StyleSheet.h"

#include <QColor>

void AppStyleSheet::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    StyleSheet::setStyleDeclaration(QStringLiteral("SarvikTabs"),
                                    {{QStringLiteral("backgroundColor"), QColor(0x2e, 0x4a, 0x63)},
                                     {QStringLiteral("backgroundAlpha"), 1.0},
                                     {QStringLiteral("borderStyle"), QStringLiteral("solid")},
                                     {QStringLiteral("borderColor"), QColor(0x1d, 0x33, 0x48)},
                                     {QStringLiteral("borderThickness"), 1},
                                     {QStringLiteral("cornerRadius"), 0},
                                     {QStringLiteral("color"), QColor(0xc9, 0xd6, 0xe2)},
                                     {QStringLiteral("fontWeight"), QStringLiteral("normal")}});
    StyleSheet::setStyleDeclaration(QStringLiteral("selectedSarvikTabs"),
                                    {{QStringLiteral("backgroundColor"), QColor(0xf4, 0xf6, 0xf8)},
                                     {QStringLiteral("backgroundAlpha"), 1.0},
                                     {QStringLiteral("borderStyle"), QStringLiteral("solid")},
                                     {QStringLiteral("borderColor"), QColor(0xf4, 0xf6, 0xf8)},
                                     {QStringLiteral("borderThickness"), 1},
                                     {QStringLiteral("cornerRadius"), 0},
                                     {QStringLiteral("color"), QColor(0x23, 0x37, 0x4c)},
                                     {QStringLiteral("fontWeight"), QStringLiteral("bold")}});
}
