#pragma once

#include "broadcaster/util/HttpAnswer.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One request of the app: the answer is capped in size, the request ends after its time-out,
// redirects are followed, and the final status goes through the request's status rule. The
// handler runs once, from the event loop, unless the request was aborted or its context is gone.
class HttpRequest : public QObject
{
    Q_OBJECT
public:
    using StatusRule = std::function<bool(int status)>;
    using Handler = std::function<void(const HttpAnswer &answer)>;

    static constexpr int DEFAULT_TIMEOUT_MS = 30000;

    struct Options
    {
        StatusRule accepts = success;
        // Longest body read; a longer answer counts as no answer.
        qint64 maxBody = 1024 * 1024;
        // The body is dropped as it comes (the answer's body stays empty).
        bool discardBody = false;
        // 0: the app-wide time-out (timeout()).
        int timeoutMs = 0;
    };

    // The two rules most requests use.
    static bool success(int status) { return status >= 200 && status <= 299; }
    static StatusRule only(std::initializer_list<int> statuses);

    static HttpRequest *get(const QNetworkRequest &request, const Options &options, QObject *context,
                            Handler handler);
    static HttpRequest *post(const QNetworkRequest &request, const QByteArray &body, const Options &options,
                             QObject *context, Handler handler);

    // Ends the request; its handler never runs.
    void abort();

    // The time-out of every request that sets none (30 s); tests shorten it.
    static int timeout();
    static void setTimeoutForTest(int ms); // 0: back to 30 s

    // The manager of the app's HTTP requests (made on first use, owned by the Qt application).
    static QNetworkAccessManager *network();

private:
    HttpRequest(QNetworkReply *reply, const Options &options, QObject *context, Handler handler);
    void onReadyRead();
    void onFinished();
    void stop(bool timedOut, bool tooLarge);

    QNetworkReply *m_reply;
    Options m_options;
    QPointer<QObject> m_context;
    bool m_hasContext;
    Handler m_handler;
    QTimer m_timer;
    bool m_timedOut = false;
    bool m_tooLarge = false;
    bool m_aborted = false;
};
