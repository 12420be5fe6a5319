#pragma once

#include "web/core/HttpServiceBase.h"
#include "web/core/WebServiceSettings.h"

#include <QJsonObject>
#include <functional>

class WebDatabase;
struct AccountRecord;

// The account service: sign-in, log-in-as, minimum app version and the load balancer.
class AccountService : public HttpServiceBase
{
    Q_OBJECT
public:
    AccountService(WebDatabase *db, const WebServiceSettings &settings, QObject *parent = nullptr);

    // The broadcast web service's public base, handed out as "voUrl".
    void setWebBaseUrl(const QString &url) { m_webBaseUrl = url; }
    // Epoch milliseconds; tests move it.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    static constexpr int kLoginBodyCap = 4096;
    static constexpr int kLoginAsBodyCap = 256;

protected:
    HttpReply answer(const QHttpServerRequest &request) override;

private:
    HttpReply signIn(const QHttpServerRequest &request);
    HttpReply logInAs(const QHttpServerRequest &request);
    HttpReply findServer(const QStringList &segments);
    HttpReply loginResponse(const AccountRecord &account);

    WebDatabase *m_db;
    WebServiceSettings m_settings;
    QString m_webBaseUrl;
    std::function<qint64()> m_clock;
};
