#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The app's key/value store on the device: a QSettings file in the data folder of the instance
// (<app data>/<instance>/localstore.ini). Tests point folder() at a temporary folder.
class LocalStore
{
public:
    LocalStore();                               // in folder()
    explicit LocalStore(const QString &folder); // in the given folder
    ~LocalStore();

    // False when the store could not be read (a missing file is an empty store, not a failure).
    bool isLoaded() const { return m_loaded; }

    QVariant value(const QString &key, const QVariant &def = {}) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    // Writes the changes to disk now; false when that failed.
    bool save();

    QString fileName() const;

    static QString folder();
    static void setFolderForTest(const QString &folder); // empty restores the default
    static QString defaultFolder();

private:
    std::unique_ptr<QSettings> m_settings;
    bool m_loaded = false;
};
