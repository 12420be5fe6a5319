/*
 * Holds the process's one credential store, creating a keychain-backed one at the first instance()
 * call unless setInstance() has supplied another.
 */
#include "platform/runtime/CredentialStore.h"

#include "platform/runtime/KeychainCredentialStore.h"

#include <memory>

namespace {
std::unique_ptr<CredentialStore> &currentStore()
{
    static std::unique_ptr<CredentialStore> store;
    return store;
}
} // namespace

CredentialStore::CredentialStore(QObject *parent) : QObject(parent) {}

CredentialStore *CredentialStore::instance()
{
    auto &store = currentStore();
    if (!store)
        store = std::make_unique<KeychainCredentialStore>();
    return store.get();
}

void CredentialStore::setInstance(CredentialStore *store)
{
    // Takes ownership and deletes the previous store, so pointers from earlier instance() calls
    // become invalid. Passing null makes the next instance() create a new keychain store.
    currentStore().reset(store);
}
