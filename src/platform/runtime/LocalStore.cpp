#include "platform/runtime/LocalStore.h"

#include "platform/runtime/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
QString &folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

LocalStore::LocalStore() : LocalStore(folder()) {}

LocalStore::LocalStore(const QString &folder)
{
    const bool folderOk = QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("localstore.ini"));
    m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    const QFileInfo info(file);
    m_loaded =
        folderOk && m_settings->status() == QSettings::NoError && (!info.exists() || info.isReadable());
}

LocalStore::~LocalStore() = default;

QVariant LocalStore::value(const QString &key, const QVariant &def) const
{
    return m_settings->value(key, def);
}

bool LocalStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void LocalStore::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
}

void LocalStore::remove(const QString &key)
{
    m_settings->remove(key);
}

bool LocalStore::save()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString LocalStore::fileName() const
{
    return m_settings->fileName();
}

QString LocalStore::folder()
{
    return folderOverride().isEmpty() ? defaultFolder() : folderOverride();
}

void LocalStore::setFolderForTest(const QString &folder)
{
    folderOverride() = folder;
}

QString LocalStore::defaultFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return QDir(base).filePath(CommandLine::current().instance());
}
