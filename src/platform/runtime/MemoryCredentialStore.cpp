#include "platform/runtime/MemoryCredentialStore.h"

#include <QTimer>

MemoryCredentialStore::MemoryCredentialStore(QObject *parent) : CredentialStore(parent) {}

void MemoryCredentialStore::readPassword(const QString &key, ReadCallback done)
{
    ++m_operations;
    const QString failure = m_failure;
    const QString value = m_values.value(key);
    QTimer::singleShot(0, this, [done = std::move(done), failure, value]() {
        if (done)
            done(failure.isEmpty(), failure.isEmpty() ? value : QString(), failure);
    });
}

void MemoryCredentialStore::writePassword(const QString &key, const QString &value, DoneCallback done)
{
    ++m_operations;
    const QString failure = m_failure;
    if (failure.isEmpty())
        m_values.insert(key, value);
    QTimer::singleShot(0, this, [done = std::move(done), failure]() {
        if (done)
            done(failure.isEmpty(), failure);
    });
}

void MemoryCredentialStore::deletePassword(const QString &key, DoneCallback done)
{
    ++m_operations;
    const QString failure = m_failure;
    if (failure.isEmpty())
        m_values.remove(key);
    QTimer::singleShot(0, this, [done = std::move(done), failure]() {
        if (done)
            done(failure.isEmpty(), failure);
    });
}

void MemoryCredentialStore::setFailure(const QString &error)
{
    m_failure = error;
}
