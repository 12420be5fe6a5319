/*
 * Fetches the broadcast from the address in the configuration and writes a readable answer into
 * that same record. start() checks the address, hands the request to HttpRequest and keeps only a
 * guarded pointer to it. The handler then parses the answer, applies it and emits finished.
 */
#include "broadcaster/util/BroadcastLookup.h"

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/model/BroadcastResponse.h"
#include "broadcaster/util/HttpRequest.h"

#include <QTimer>
#include <QUrl>

BroadcastLookup::BroadcastLookup(QObject *parent) : QObject(parent) {}

BroadcastLookup::~BroadcastLookup()
{
    if (m_request)
        m_request->abort();
}

void BroadcastLookup::start(BroadcasterConfig *config)
{
    // An aborted request never runs its handler, so the replaced lookup emits nothing that could
    // be taken for the new one's result.
    if (m_request)
        m_request->abort();
    // The launch-link setter has already encoded the token as one path segment.
    const QString address = config->APIUrl;
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        // A link without a token has no address to ask.
        QTimer::singleShot(0, this, [this] { emit finished(false); });
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    HttpRequest::Options options;
    options.maxBody = BroadcastResponse::MAX_ANSWER;
    // The configuration may be destroyed while the request runs; the guarded pointer is null by
    // then.
    QPointer<BroadcasterConfig> target(config);
    m_request = HttpRequest::get(request, options, this, [this, target](const HttpAnswer &answer) {
        const std::optional<BroadcastResponse> response = BroadcastResponse::fromAnswer(answer);
        if (!response || !target) {
            emit finished(false);
            return;
        }
        response->applyTo(target);
        emit finished(true);
    });
}
