/*
 * Maps the app's own family names to installed fonts through Qt's substitution table and builds
 * fonts from those names. registerFamilies has to run before text is drawn for the names to
 * resolve to the chosen fonts.
 */
#include "broadcaster/util/AppFonts.h"

#include <QStringList>

void AppFonts::registerFamilies()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // Qt tries substitutes in list order, so the later names serve only where the earlier ones are
    // not installed.
    QFont::insertSubstitutions(HELVETICA_NEUE_LIGHT,
                               QStringList{QStringLiteral("Lato Light"), QStringLiteral("Liberation Sans"),
                                           QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(HELVETICA_NEUE_BOLD,
                               QStringList{QStringLiteral("Lato Heavy"), QStringLiteral("Liberation Sans"),
                                           QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        OSWALD_BOLD, QStringList{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        BASTARDUS, QStringList{QStringLiteral("Blankenburg_UNZ1A"), QStringLiteral("DejaVu Serif")});
}

QFont AppFonts::font(const QString &family, double pixelSize)
{
    QFont font(family);
    // QFont rejects pixel sizes of zero or less, hence the floor: 0.3 rounds to 0 and becomes 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    if (family == HELVETICA_NEUE_BOLD || family == OSWALD_BOLD)
        font.setWeight(QFont::Bold);
    return font;
}
