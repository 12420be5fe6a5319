#pragma once

#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/HttpRequest.h"
#include "platform/runtime/AppSettings.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MemoryCredentialStore.h"
#include "platform/runtime/MobileRuntime.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/Skin.h"
#include "platform/ui/ViewNavigator.h"

#include <QTemporaryDir>

// The app's process-wide state as a fresh start has it, for one test function: made in init(),
// dropped in cleanup(). Settings, the application-wide state, listeners and the runtime start
// empty; the local store lives in a folder of its own and the credential store in memory; an
// exit is only recorded; the request time-out is back to its default afterwards.
class AppTestState
{
public:
    AppTestState()
    {
        // Fades and slides off, so what a test sees is the end state.
        Skin::setDefaultFadeDuration(0);
        PopUpContainer::setFadeDurationForTest(0);
        ViewNavigator::setTransitionDurationForTest(0);
        AppSettings::resetForTest();
        ApplicationCache::resetForTest();
        EventDispatcher::resetForTest();
        MobileRuntime::instance()->resetForTest();
        MobileRuntime::instance()->setQuitsOnExit(false);
        LocalStore::setFolderForTest(m_storeDir.path());
        m_credentials = new MemoryCredentialStore;
        CredentialStore::setInstance(m_credentials);
    }

    ~AppTestState()
    {
        CredentialStore::setInstance(nullptr);
        ApplicationCache::resetForTest();
        EventDispatcher::resetForTest();
        AppSettings::resetForTest();
        HttpRequest::setTimeoutForTest(0);
        LocalStore::setFolderForTest(QString());
    }

    AppTestState(const AppTestState &) = delete;
    AppTestState &operator=(const AppTestState &) = delete;

    // The credential store in use (owned by CredentialStore).
    MemoryCredentialStore *credentials() const { return m_credentials; }
    QString storeFolder() const { return m_storeDir.path(); }

private:
    QTemporaryDir m_storeDir;
    MemoryCredentialStore *m_credentials = nullptr;
};
