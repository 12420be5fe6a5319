#pragma once

#include <QFont>
#include <QString>

// The app's four font families. They are free Debian fonts reached through font substitution,
// so every text can name the family the layouts were made with.
class AppFonts
{
public:
    AppFonts() = delete;

    static inline const QString HELVETICA_NEUE_LIGHT = QStringLiteral("HelveticaNeueLight");
    static inline const QString HELVETICA_NEUE_BOLD = QStringLiteral("HelveticaNeueBold");
    static inline const QString OSWALD_BOLD = QStringLiteral("OswaldBold");
    static inline const QString BASTARDUS = QStringLiteral("Bastardus");

    // Makes the four names resolve to the installed fonts; safe to call again.
    static void registerFamilies();
    // A font of one of the families at a pixel size (before the app's scale factor), in the
    // weight its name promises.
    static QFont font(const QString &family, double pixelSize);
};
