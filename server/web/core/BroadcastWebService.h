#pragma once

#include "web/core/DocumentLibrary.h"
#include "web/core/HttpServiceBase.h"
#include "web/core/WebServiceSettings.h"

class WebDatabase;
struct MeetingRecord;

// The broadcast web service: broadcast API, property update, asset API, session check,
// the library's files and the invite page.
class BroadcastWebService : public HttpServiceBase
{
    Q_OBJECT
public:
    BroadcastWebService(WebDatabase *db, const WebServiceSettings &settings, QObject *parent = nullptr);
    ~BroadcastWebService() override;

    // The base of every absolute URL handed out: the setting, else this service's own address.
    // Known once listening; never taken from a request's Host header.
    QString publicBaseUrl() const;

    // "<base>broadcasts/broadcast.aspx?token=<token>"
    static QString inviteUrl(const QString &base, const QString &token);
    static bool isBroadcastToken(const QString &text);
    // "/Date(ms+HHMM)/" with the zone's offset at that instant; empty for no time.
    static QString dateText(qint64 ms, const QString &timeZone);

    static constexpr int kPropertyBodyCap = 1024;

protected:
    HttpReply answer(const HttpRequest &request) override;
    qint64 bodyCap(const HttpRequest &request, HttpReply *refusal) const override;

private:
    HttpReply broadcast(const QString &token);
    HttpReply updateProperty(const HttpRequest &request, const QString &token, const QString &property);
    HttpReply session(const HttpRequest &request, const QString &token);
    HttpReply assets(const QString &token);
    HttpReply file(const HttpRequest &request, const QStringList &segments);
    HttpReply invitePage(const HttpRequest &request);
    QString fileUrl(const QString &relativePath) const;

    WebDatabase *m_db;
    WebServiceSettings m_settings;
    DocumentLibrary m_library;
};
