#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The device's protected store for secrets. Every operation completes later, on the UI thread,
// through its callback (never inside the call). Reading a key that holds nothing succeeds with an
// empty value; deleting one succeeds. A failure carries a message fit to show the user.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    using ReadCallback = std::function<void(bool ok, const QString &value, const QString &error)>;
    using DoneCallback = std::function<void(bool ok, const QString &error)>;

    explicit CredentialStore(QObject *parent = nullptr);

    virtual void readPassword(const QString &key, ReadCallback done) = 0;
    virtual void writePassword(const QString &key, const QString &value, DoneCallback done) = 0;
    virtual void deletePassword(const QString &key, DoneCallback done) = 0;

    // The app's store: a KeychainCredentialStore for the current instance unless one was set.
    static CredentialStore *instance();
    // Takes ownership; the previous store is dropped. nullptr restores the default.
    static void setInstance(CredentialStore *store);
};
