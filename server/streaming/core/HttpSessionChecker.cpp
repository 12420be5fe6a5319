/*
 * Turns a token into a session or nullopt with one HTTP GET, answering later through the done
 * callback.
 */
#include "core/HttpSessionChecker.h"

#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

HttpSessionChecker::HttpSessionChecker(const QUrl &base, const QByteArray &secret, int timeoutMs,
                                       QObject *parent)
    : SessionChecker(parent), m_base(base), m_secret(secret), m_timeoutMs(timeoutMs)
{
}

void HttpSessionChecker::check(const QString &token, Done done)
{
    if (!SessionInfo::isValidToken(token) || !m_base.isValid() || m_secret.isEmpty()) {
        // Posted rather than called, so done never runs inside check(), just as with a real
        // request.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    QString base = m_base.toString();
    if (!base.endsWith('/'))
        base += '/';
    QNetworkRequest req(QUrl(base + QStringLiteral("API/session/") + token));
    req.setRawHeader("X-Session-Secret", m_secret);
    // Redirects are not followed, so the secret header is not sent on to another address; a 3xx
    // status then counts as a refusal.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setTransferTimeout(m_timeoutMs);
    QNetworkReply *reply = m_nam.get(req);
    connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status != 200) {
            done(std::nullopt);
            return;
        }
        // Reads at most 64 KiB; a longer answer is cut off and normally fails to parse.
        const QJsonDocument doc = QJsonDocument::fromJson(reply->read(64 * 1024));
        done(doc.isObject() ? SessionInfo::fromJson(doc.object()) : std::nullopt);
    });
}
