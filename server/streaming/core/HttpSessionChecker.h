#pragma once

#include "core/SessionChecker.h"

#include <QNetworkAccessManager>
#include <QUrl>

// Asks the web service: GET <base>API/session/<token> with the shared secret in
// X-Session-Secret. Only a 200 with a well-formed answer is a session; any
// other status, a transport error or no answer within the time-out refuses.
class HttpSessionChecker : public SessionChecker
{
    Q_OBJECT
public:
    HttpSessionChecker(const QUrl &base, const QByteArray &secret, int timeoutMs, QObject *parent = nullptr);

    void check(const QString &token, Done done) override;

private:
    QNetworkAccessManager m_nam;
    QUrl m_base;
    QByteArray m_secret;
    int m_timeoutMs;
};
