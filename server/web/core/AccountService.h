#pragma once

#include "web/core/HttpServiceBase.h"
#include "web/core/SignInLimiter.h"
#include "web/core/WebServiceSettings.h"

#include <QJsonObject>
#include <QThreadPool>
#include <functional>

class WebDatabase;
struct AccountRecord;

// The account service: sign-in, log-in-as, minimum app version and the load balancer.
// Passwords are checked on a small pool of its own, never on the thread that answers requests.
class AccountService : public HttpServiceBase
{
    Q_OBJECT
public:
    AccountService(WebDatabase *db, const WebServiceSettings &settings, QObject *parent = nullptr);
    ~AccountService() override;

    // The broadcast web service's public base, handed out as "voUrl".
    void setWebBaseUrl(const QString &url) { m_webBaseUrl = url; }
    // Epoch milliseconds; tests move it.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    static constexpr int kLoginBodyCap = 4096;
    static constexpr int kLoginAsBodyCap = 256;

protected:
    HttpReply answer(const HttpRequest &request) override;
    void handle(const HttpRequest &request, Respond respond) override;
    qint64 bodyCap(const HttpRequest &request, HttpReply *refusal) const override;

private:
    void signIn(const HttpRequest &request, Respond respond);
    void passwordChecked(bool good, qint64 accountId, const QString &name, const QString &address,
                         const Respond &respond);
    HttpReply logInAs(const HttpRequest &request);
    HttpReply findServer(const QStringList &segments);
    HttpReply loginResponse(const AccountRecord &account);

    WebDatabase *m_db;
    WebServiceSettings m_settings;
    QString m_webBaseUrl;
    std::function<qint64()> m_clock;
    SignInLimiter m_failuresByName;
    SignInLimiter m_failuresByAddress;
    QThreadPool m_hashing;
};
