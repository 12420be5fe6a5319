#include "platform/runtime/KeychainCredentialStore.h"

#include "platform/runtime/CommandLine.h"

#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
QString messageFor(const QKeychain::Job *job)
{
    switch (job->error()) {
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return QStringLiteral("Access to the keyring was denied.");
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("No keyring is available.");
    default:
        break;
    }
    const QString detail = job->errorString();
    return detail.isEmpty() ? QStringLiteral("The keyring failed.")
                            : QStringLiteral("The keyring failed: %1").arg(detail);
}
} // namespace

KeychainCredentialStore::KeychainCredentialStore(QObject *parent)
    : KeychainCredentialStore(defaultService(), parent)
{
}

KeychainCredentialStore::KeychainCredentialStore(const QString &service, QObject *parent)
    : CredentialStore(parent), m_service(service)
{
}

QString KeychainCredentialStore::defaultService()
{
    return QStringLiteral("kerlo-broadcaster/") + CommandLine::current().instance();
}

void KeychainCredentialStore::readPassword(const QString &key, ReadCallback done)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, done = std::move(done)](QKeychain::Job *j) {
        const auto *rj = static_cast<QKeychain::ReadPasswordJob *>(j);
        bool ok = j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound;
        const QString value = j->error() == QKeychain::NoError ? rj->textData() : QString();
        const QString error = ok ? QString() : messageFor(j);
        QTimer::singleShot(0, this, [done, ok, value, error]() {
            if (done)
                done(ok, value, error);
        });
    });
    job->start();
}

void KeychainCredentialStore::writePassword(const QString &key, const QString &value, DoneCallback done)
{
    auto *job = new QKeychain::WritePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    connect(job, &QKeychain::Job::finished, this, [this, done = std::move(done)](QKeychain::Job *j) {
        const bool ok = j->error() == QKeychain::NoError;
        const QString error = ok ? QString() : messageFor(j);
        QTimer::singleShot(0, this, [done, ok, error]() {
            if (done)
                done(ok, error);
        });
    });
    job->start();
}

void KeychainCredentialStore::deletePassword(const QString &key, DoneCallback done)
{
    auto *job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, done = std::move(done)](QKeychain::Job *j) {
        const bool ok = j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound;
        const QString error = ok ? QString() : messageFor(j);
        QTimer::singleShot(0, this, [done, ok, error]() {
            if (done)
                done(ok, error);
        });
    });
    job->start();
}
