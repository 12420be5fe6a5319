#pragma once

#include <QObject>
#include <QPointer>

class BroadcasterConfig;
class HttpRequest;

// The participant's broadcast lookup: a GET of the configuration's APIUrl whose broadcast
// response fills the record.
class BroadcastLookup : public QObject
{
    Q_OBJECT
public:
    explicit BroadcastLookup(QObject *parent = nullptr);
    ~BroadcastLookup() override;

    // Replaces a lookup that still runs. finished(true) once the record holds the response;
    // finished(false), the record untouched, for no address, no answer (also after the
    // time-out) or an answer that is no broadcast response. Never inside this call.
    void start(BroadcasterConfig *config);

signals:
    void finished(bool ok);

private:
    QPointer<HttpRequest> m_request;
};
