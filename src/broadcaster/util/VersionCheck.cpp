#include "broadcaster/util/VersionCheck.h"

#include "broadcaster/util/AppVersion.h"
#include "broadcaster/util/HttpRequest.h"

#include <QUrl>

VersionCheck::VersionCheck(QObject *parent) : QObject(parent) {}

VersionCheck::~VersionCheck()
{
    if (m_request)
        m_request->abort();
}

void VersionCheck::start(const QString &url, const QString &installedVersion)
{
    if (m_request)
        m_request->abort();
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    HttpRequest::Options options;
    options.maxBody = AppVersion::MAX_ANSWER;
    m_request = HttpRequest::get(request, options, this, [this, installedVersion](const HttpAnswer &answer) {
        const std::optional<QList<int>> minimum = AppVersion::minimumFrom(answer);
        if (!minimum) {
            emit finished(Failed);
            return;
        }
        const std::optional<QList<int>> installed = AppVersion::parse(installedVersion);
        emit finished(installed && AppVersion::isLower(*installed, *minimum) ? NeedsUpdate : UpToDate);
    });
}
