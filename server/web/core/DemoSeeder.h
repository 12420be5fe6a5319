#pragma once

#include "web/core/WebServiceSettings.h"

#include <QString>
#include <QStringList>

class WebDatabase;

// Fills an empty database with the demo accounts, meetings and document library.
class DemoSeeder
{
public:
    DemoSeeder(WebDatabase *db, const WebServiceSettings &settings);

    static QString demoHostName() { return QStringLiteral("demo.host"); }
    static QString balancedHostName() { return QStringLiteral("balanced.host"); }
    static QString emptyHostName() { return QStringLiteral("empty.host"); }

    // Seeds when the database holds no account; a seeded one is left as it is.
    bool seed(QString *error);
    bool seededNow() const { return m_seededNow; }
    // "key: value" lines: account names, passwords made now, the demo meeting's links.
    QStringList summary(const QString &publicBaseUrl) const;

    // The document library's files, made with Qt (slide pages) and ffmpeg (video and audio).
    static bool makeLibraryFiles(const QString &folder, QString *error);

private:
    WebDatabase *m_db;
    WebServiceSettings m_settings;
    bool m_seededNow = false;
    QString m_generatedHostPassword;
    QString m_generatedAdminPassword;
};
