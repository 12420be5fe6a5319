/*
 * Runs one network request and reports its outcome to a handler as an HttpAnswer. get() and post()
 * create an object that owns its reply and starts a timer; passing the size or time limit ends the
 * request through stop(). Finished and stopped requests meet in onFinished(), which builds the
 * answer and calls the handler, while abort() bypasses it. The object deletes itself either way,
 * so callers should hold it by a guarded pointer.
 */
#include "broadcaster/util/HttpRequest.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <QSet>

namespace {
int s_timeoutForTest = 0;
} // namespace

HttpRequest::StatusRule HttpRequest::only(std::initializer_list<int> statuses)
{
    const QSet<int> set(statuses);
    return [set](int status) { return set.contains(status); };
}

int HttpRequest::timeout()
{
    return s_timeoutForTest > 0 ? s_timeoutForTest : DEFAULT_TIMEOUT_MS;
}

void HttpRequest::setTimeoutForTest(int ms)
{
    s_timeoutForTest = ms;
}

QNetworkAccessManager *HttpRequest::network()
{
    static QPointer<QNetworkAccessManager> manager;
    // The manager dies with the application object; the guarded pointer then turns null, and a
    // later application object gets a new manager.
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}

namespace {
QNetworkRequest following(QNetworkRequest request)
{
    // Judged by the final answer: a redirect is followed, never to a less safe scheme.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return request;
}
} // namespace

HttpRequest *HttpRequest::get(const QNetworkRequest &request, const Options &options, QObject *context,
                              Handler handler)
{
    return new HttpRequest(network()->get(following(request)), options, context, std::move(handler));
}

HttpRequest *HttpRequest::post(const QNetworkRequest &request, const QByteArray &body, const Options &options,
                               QObject *context, Handler handler)
{
    return new HttpRequest(network()->post(following(request), body), options, context, std::move(handler));
}

HttpRequest::HttpRequest(QNetworkReply *reply, const Options &options, QObject *context, Handler handler)
    : QObject(QCoreApplication::instance()), m_reply(reply), m_options(options), m_context(context),
      m_hasContext(context != nullptr), m_handler(std::move(handler))
{
    m_reply->setParent(this);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpRequest::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpRequest::onFinished);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { stop(true, false); });
    m_timer.start(m_options.timeoutMs > 0 ? m_options.timeoutMs : timeout());
    // A request whose asker is gone has no one to tell.
    if (context)
        connect(context, &QObject::destroyed, this, &HttpRequest::abort);
}

void HttpRequest::onReadyRead()
{
    // A kept body is not read while it arrives, so bytesAvailable() counts all of it so far.
    // Exactly maxBody bytes still pass.
    if (m_options.discardBody)
        m_reply->skip(m_reply->bytesAvailable());
    else if (m_reply->bytesAvailable() > m_options.maxBody)
        stop(false, true);
}

void HttpRequest::stop(bool timedOut, bool tooLarge)
{
    // Both flags must be set before the reply is aborted, because its finished signal leads to
    // onFinished(), which reads them.
    m_timedOut = timedOut;
    m_tooLarge = tooLarge;
    // Ends in onFinished, which abort() reaches.
    m_reply->abort();
}

void HttpRequest::abort()
{
    m_aborted = true;
    m_timer.stop();
    // Disconnecting first keeps the finished signal of the aborted reply from reaching
    // onFinished().
    m_reply->disconnect(this);
    m_reply->abort();
    deleteLater();
}

void HttpRequest::onFinished()
{
    m_timer.stop();
    m_reply->disconnect(this);
    // Deletion waits for the event loop, so the reply and the handler stay valid for the rest of
    // this call.
    deleteLater();
    // A null m_context could also mean that none was given; m_hasContext tells that case, where
    // the handler still runs, from a destroyed context.
    if (m_aborted || (m_hasContext && !m_context))
        return;
    HttpAnswer answer;
    answer.timedOut = m_timedOut;
    answer.tooLarge = m_tooLarge;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The status may have arrived before the request was cut off; an incomplete answer must not
    // pass as one with a status.
    if (!m_timedOut && !m_tooLarge && status.isValid() &&
        m_reply->error() != QNetworkReply::OperationCanceledError) {
        answer.status = status.toInt();
        answer.accepted = m_options.accepts && m_options.accepts(answer.status);
        if (!m_options.discardBody) {
            // One byte beyond the cap is enough to show an overrun: with maxBody 100, reading 101
            // bytes means too large. The answer is then reset, which drops its status and
            // acceptance too.
            answer.body = m_reply->read(m_options.maxBody + 1);
            if (answer.body.size() > m_options.maxBody) {
                answer = HttpAnswer();
                answer.tooLarge = true;
            }
        }
    }
    if (!answer.hasStatus() && !answer.timedOut && !answer.tooLarge)
        answer.error = m_reply->errorString();
    if (m_handler)
        m_handler(answer);
}
