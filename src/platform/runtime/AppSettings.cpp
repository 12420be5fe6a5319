/*
 * Answers settings lookups from two process-wide tables: values set by tests, which win, and
 * values from the loaded INI file. loadFile() replaces the file table only, resetForTest() empties
 * both, and the caller's default is used when neither has the key.
 */
#include "platform/runtime/AppSettings.h"

#include <QFileInfo>
#include <QHash>
#include <QSettings>

namespace {
struct Store
{
    QString fileName;
    QHash<QString, QVariant> file;
    QHash<QString, QVariant> overrides;
};

Store &store()
{
    static Store s;
    return s;
}
} // namespace

bool AppSettings::loadFile(const QString &path, QString *error)
{
    Store &s = store();
    // Cleared before the checks, so a failed load doesn't leave the previous file's values in
    // force. Test overrides stay.
    s.file.clear();
    s.fileName.clear();
    const QFileInfo info(path);
    // Needed because QSettings treats a missing file as empty settings and reports no error.
    if (!info.isFile() || !info.isReadable()) {
        if (error)
            *error = QStringLiteral("Cannot read the settings file %1.").arg(path);
        return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("The settings file %1 is not a valid INI file.").arg(path);
        return false;
    }
    const QStringList keys = ini.allKeys();
    for (const QString &key : keys) {
        // A line such as size=1,2 arrives as the list "1", "2" and is stored as the text "1,2".
        QVariant v = ini.value(key);
        // An unquoted comma makes QSettings split the text; a setting is one text.
        if (v.metaType().id() == QMetaType::QStringList)
            v = v.toStringList().join(QLatin1Char(','));
        s.file.insert(key, v);
    }
    // Set last, so a non-empty fileName() means that the load succeeded.
    s.fileName = info.absoluteFilePath();
    return true;
}

QString AppSettings::fileName()
{
    return store().fileName;
}

QVariant AppSettings::value(const QString &sectionKey, const QVariant &def)
{
    const Store &s = store();
    auto o = s.overrides.constFind(sectionKey);
    if (o != s.overrides.constEnd())
        return *o;
    // Presence decides, not content: a key with an empty value in the file returns that value, not
    // def.
    auto f = s.file.constFind(sectionKey);
    if (f != s.file.constEnd())
        return *f;
    return def;
}

bool AppSettings::contains(const QString &sectionKey)
{
    const Store &s = store();
    return s.overrides.contains(sectionKey) || s.file.contains(sectionKey);
}

void AppSettings::setForTest(const QString &sectionKey, const QVariant &value)
{
    store().overrides.insert(sectionKey, value);
}

void AppSettings::resetForTest()
{
    Store &s = store();
    s.overrides.clear();
    s.file.clear();
    s.fileName.clear();
}
