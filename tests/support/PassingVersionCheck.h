#pragma once

#include "platform/runtime/AppSettings.h"
#include "platform/runtime/MobileRuntime.h"
#include "support/TestHttpServer.h"

// The start-up version check answered by a loopback server so that it passes: the app reports
// 1.0.0 and the server asks for at least 0.0.1. Make it after AppTestState (which clears the
// settings) and before the app object.
class PassingVersionCheck
{
public:
    PassingVersionCheck()
    {
        MobileRuntime::instance()->setApplicationVersionForTest(QStringLiteral("1.0.0"));
        m_listening = m_server.listen();
        m_server.setAnswer(200, "0.0.1");
        AppSettings::setForTest(QStringLiteral("endpoints/minimumAPKVersionUrl"), m_server.baseUrl() + "/v");
    }

    PassingVersionCheck(const PassingVersionCheck &) = delete;
    PassingVersionCheck &operator=(const PassingVersionCheck &) = delete;

    bool isListening() const { return m_listening; }

private:
    TestHttpServer m_server;
    bool m_listening = false;
};
