#pragma once

#include "platform/runtime/CredentialStore.h"

// The credential store of the desktop's keyring (Secret Service, KWallet) through QtKeychain.
// Its service name carries the instance, so side-by-side instances keep apart. There is no
// plain-text fallback: without a keyring every operation fails with a message.
class KeychainCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    explicit KeychainCredentialStore(QObject *parent = nullptr); // service of the current instance
    explicit KeychainCredentialStore(const QString &service, QObject *parent = nullptr);

    QString service() const { return m_service; }

    void readPassword(const QString &key, ReadCallback done) override;
    void writePassword(const QString &key, const QString &value, DoneCallback done) override;
    void deletePassword(const QString &key, DoneCallback done) override;

    static QString defaultService();

private:
    QString m_service;
};
