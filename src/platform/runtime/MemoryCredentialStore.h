#pragma once

#include "platform/runtime/CredentialStore.h"

#include <QHash>

// A credential store in memory, for tests. setFailure() makes every later operation fail with the
// given message until it is cleared.
class MemoryCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    explicit MemoryCredentialStore(QObject *parent = nullptr);

    void readPassword(const QString &key, ReadCallback done) override;
    void writePassword(const QString &key, const QString &value, DoneCallback done) override;
    void deletePassword(const QString &key, DoneCallback done) override;

    void setFailure(const QString &error); // empty: operations succeed again
    QString failure() const { return m_failure; }

    bool contains(const QString &key) const { return m_values.contains(key); }
    QString storedValue(const QString &key) const { return m_values.value(key); }
    int operationCount() const { return m_operations; }

private:
    QHash<QString, QString> m_values;
    QString m_failure;
    int m_operations = 0;
};
