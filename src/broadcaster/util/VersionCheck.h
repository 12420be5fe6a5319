#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class HttpRequest;

// The start-up question to the minimum-version API.
class VersionCheck : public QObject
{
    Q_OBJECT
public:
    enum Result
    {
        UpToDate,
        NeedsUpdate,
        Failed
    };
    Q_ENUM(Result)

    explicit VersionCheck(QObject *parent = nullptr);
    ~VersionCheck() override;

    // Asks url; finished() tells whether the installed version is below the minimum. No answer
    // (also after the time-out), a status outside 2xx or a body that is no version: Failed.
    void start(const QString &url, const QString &installedVersion);

signals:
    void finished(VersionCheck::Result result);

private:
    QPointer<HttpRequest> m_request;
};
