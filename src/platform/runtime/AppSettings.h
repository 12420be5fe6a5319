#pragma once

#include <QString>
#include <QVariant>

// The settings file given by --settings (INI, shared by the app and the servers) over the defaults
// that each caller builds in: value("endpoints/voUrl", builtInDefault). Nothing is written back.
class AppSettings
{
public:
    // Replaces what an earlier file gave. Returns false, keeping nothing of the file, when it cannot
    // be read or is not a valid INI file.
    static bool loadFile(const QString &path, QString *error = nullptr);
    static QString fileName();

    // A test's value first, then the file's, then def.
    static QVariant value(const QString &sectionKey, const QVariant &def = {});
    static bool contains(const QString &sectionKey);

    static void setForTest(const QString &sectionKey, const QVariant &value);
    static void resetForTest();
};
