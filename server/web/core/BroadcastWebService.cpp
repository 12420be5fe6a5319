/*
 * Serves broadcast details, property updates, session checks, document lists, library files and
 * the invite page. answer() picks the handler from the path and checks the method before calling
 * it. Handlers that take a token look it up with meetingByToken(), which also yields the role that
 * goes with the token, and that role decides what is allowed or shown. broadcast() and assets()
 * hand out absolute URLs built on publicBaseUrl(), through which clients come back to the other
 * handlers. Replies are built in memory, except that a library file is passed on as an open
 * descriptor with an offset and a length.
 */
#include "web/core/BroadcastWebService.h"

#include "web/core/ByteRange.h"
#include "web/core/Secrets.h"
#include "web/core/WebDatabase.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUrlQuery>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList kBroadcast{"API", "broadcast"};
const QStringList kSession{"API", "session"};
const QStringList kAssets{"api", "assets"};
const QStringList kLibrary{"library"};
const QStringList kInvite{"broadcasts", "broadcast.aspx"};

// The role meetingByToken() reports for a host token. It opens the property update and the
// document list, and it shuts the invite page.
constexpr int kRoleHost = 1;

bool isGet(const HttpRequest &r)
{
    return r.method == HttpRequest::Method::Get || r.method == HttpRequest::Method::Head;
}

// Four segments mean "/API/broadcast/<token>/<property>"; with three, the same prefix is a plain
// query. bodyCap() relies on this test, so it must stay in step with the routing in answer().
bool isPropertyUpdate(const QStringList &segments)
{
    return segments.size() == 4 && HttpServiceBase::startsWith(segments, kBroadcast);
}

HttpReply routed(HttpReply r, const char *route)
{
    r.route = QString::fromLatin1(route);
    return r;
}

// Malformed and unknown tokens get this same reply, as does a host token on the invite page, so
// the answer does not tell them apart.
HttpReply unknownToken()
{
    return HttpReply::text(404, QStringLiteral("Unknown broadcast token."));
}

// toHtmlEscaped() replaces <, >, & and the double quote but not the single quote, so the result
// belongs in element text or in attributes within double quotes, as in invitePage().
QString htmlEscaped(const QString &s)
{
    return s.toHtmlEscaped();
}

} // namespace

BroadcastWebService::BroadcastWebService(WebDatabase *db, const WebServiceSettings &settings, QObject *parent)
    : HttpServiceBase(QStringLiteral("broadcast web service"), parent), m_db(db), m_settings(settings),
      m_library(settings.documentLibrary)
{
    setLimits(settings.http);
}

BroadcastWebService::~BroadcastWebService()
{
    // Done here and not left to the base class, whose destructor runs only after m_library and
    // m_settings are gone, while a request could still need them.
    stopListening();
}

qint64 BroadcastWebService::bodyCap(const HttpRequest &request, HttpReply *refusal) const
{
    // Decided by path alone, before the method, the token or the role is looked at. The route
    // label is set here because this refusal does not pass through answer().
    if (isPropertyUpdate(pathSegments(request))) {
        *refusal = HttpReply::text(413, QStringLiteral("The property update is too large."));
        refusal->route = QStringLiteral("property update");
        return kPropertyBodyCap;
    }
    return HttpServiceBase::bodyCap(request, refusal);
}

QString BroadcastWebService::publicBaseUrl() const
{
    // Callers append paths without a leading slash, so a configured base has to end in one, as the
    // fallback below does.
    if (!m_settings.publicBaseUrl.isEmpty())
        return m_settings.publicBaseUrl;
    const QHostAddress a = address();
    const QString host =
        a.protocol() == QAbstractSocket::IPv6Protocol ? '[' + a.toString() + ']' : a.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(port());
}

QString BroadcastWebService::inviteUrl(const QString &base, const QString &token)
{
    return base + QStringLiteral("broadcasts/broadcast.aspx?token=") + token;
}

// Takes exactly 96 ASCII digits. Handlers test this before the lookup, so other text does not
// reach the database, and an accepted token can stand in a URL, in HTML or in a quoted shell
// argument without escaping.
bool BroadcastWebService::isBroadcastToken(const QString &text)
{
    if (text.size() != 96)
        return false;
    for (QChar c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

QString BroadcastWebService::dateText(qint64 ms, const QString &timeZone)
{
    // Zero stands for "no time", so the epoch instant itself cannot be expressed.
    if (ms == 0)
        return {};
    const QTimeZone zone(timeZone.toUtf8());
    // The offset is taken at the given instant, so daylight saving time counts. An unknown zone
    // name gives +0000.
    const int offset = zone.isValid() ? zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC)) : 0;
    // The sign is written separately, since a division would lose it for offsets under an hour:
    // -1800 seconds must give -0030. An offset of 19800 seconds is 330 minutes, so 1700000000000
    // becomes "/Date(1700000000000+0530)/".
    const int minutes = qAbs(offset) / 60;
    return QStringLiteral("/Date(%1%2%3%4)/")
        .arg(ms)
        .arg(offset < 0 ? '-' : '+')
        .arg(minutes / 60, 2, 10, QChar('0'))
        .arg(minutes % 60, 2, 10, QChar('0'));
}

// Apart from library files, which may lie at any depth, the routes need an exact number of
// segments. A broadcast path with two or with five segments matches the first branch but neither
// inner case, and so falls through to the final 404.
HttpReply BroadcastWebService::answer(const HttpRequest &request)
{
    const QStringList segments = pathSegments(request);
    if (startsWith(segments, kBroadcast)) {
        if (segments.size() == 3) {
            if (!isGet(request))
                return routed(methodNotAllowed("GET, HEAD"), "broadcast API");
            return routed(broadcast(segments.at(2)), "broadcast API");
        }
        if (segments.size() == 4) {
            if (request.method != HttpRequest::Method::Post)
                return routed(methodNotAllowed("POST"), "property update");
            return routed(updateProperty(request, segments.at(2), segments.at(3)), "property update");
        }
    } else if (startsWith(segments, kSession) && segments.size() == 3) {
        if (!isGet(request))
            return routed(methodNotAllowed("GET, HEAD"), "session check");
        return routed(session(request, segments.at(2)), "session check");
    } else if (startsWith(segments, kAssets) && segments.size() == 3) {
        if (!isGet(request))
            return routed(methodNotAllowed("GET, HEAD"), "asset API");
        return routed(assets(segments.at(2)), "asset API");
    } else if (startsWith(segments, kLibrary) && segments.size() > 1) {
        if (!isGet(request))
            return routed(methodNotAllowed("GET, HEAD"), "library file");
        // mid(1) drops "library" and leaves the path relative to the library's root.
        return routed(file(request, segments.mid(1)), "library file");
    } else if (startsWith(segments, kInvite) && segments.size() == 2) {
        if (!isGet(request))
            return routed(methodNotAllowed("GET, HEAD"), "invite page");
        return routed(invitePage(request), "invite page");
    }
    return routed(HttpReply::text(404, QStringLiteral("Not found.")), "unknown path");
}

HttpReply BroadcastWebService::broadcast(const QString &token)
{
    int role = 0;
    // The format test comes first and spares the lookup. meetingByToken() also fills in the role,
    // which means nothing unless a meeting was found.
    const auto meeting = isBroadcastToken(token) ? m_db->meetingByToken(token, &role) : std::nullopt;
    if (!meeting)
        return unknownToken();
    const auto host = m_db->accountById(meeting->accountId);
    const QString base = publicBaseUrl();

    // Every address carries the caller's own token only, except for a host token: the host signs in
    // and never looks a link up, and the app makes whoever opens a host link an audience member, so
    // that answer carries the audience's addresses and invitation and never the host token.
    const QString addressToken = role == kRoleHost ? meeting->audienceToken : token;
    QJsonObject endPoints;
    endPoints.insert("streamingUrl", m_settings.streamingBaseUrl());
    endPoints.insert("meetingEndedUrl", base + QStringLiteral("Broadcasts"));
    endPoints.insert("invitationUrl", inviteUrl(base, addressToken));
    endPoints.insert("departUrl", base + QStringLiteral("Broadcasts"));
    endPoints.insert("assetsAPIUrl", base + QStringLiteral("api/assets/") + addressToken);
    endPoints.insert("broadcastSessionUrl", base + QStringLiteral("API/session/") + addressToken);
    endPoints.insert("updatePropertyUrl", base + QStringLiteral("API/Broadcast/") + addressToken + '/');

    QJsonObject o;
    o.insert("broadcastScopeId", meeting->scopeId);
    o.insert("broadcastId", double(meeting->id));
    o.insert("role", role);
    // If the host's account is missing, the limit falls back to 500, the default in AccountRecord;
    // session() must use the same number, so that the app and the streaming server are told the
    // same limit.
    o.insert("attendeeLimit", host ? host->audienceLimit : 500);
    o.insert("title", meeting->title);
    o.insert("description", meeting->description);
    o.insert("startDateTime", dateText(meeting->startTime, meeting->timeZone));
    o.insert("allowPublicAttendeeList", meeting->attendeeListAllowed);
    o.insert("allowPublicChats", meeting->publicChatAllowed);
    o.insert("endPoints", endPoints);
    return HttpReply::json(QJsonDocument(o));
}

// The checks run from the address to the content: token, property name, role, then the body. An
// unknown property is therefore a 404 even for a caller who is not the host, and the form is
// parsed for the host only.
HttpReply BroadcastWebService::updateProperty(const HttpRequest &request, const QString &token,
                                              const QString &property)
{
    int role = 0;
    const auto meeting = isBroadcastToken(token) ? m_db->meetingByToken(token, &role) : std::nullopt;
    if (!meeting)
        return unknownToken();
    // Has no initial value; each branch below either sets it or returns.
    WebDatabase::MeetingFlag flag;
    if (property == QLatin1String("allowPublicChats"))
        flag = WebDatabase::MeetingFlag::PublicChats;
    else if (property == QLatin1String("allowPublicAttendeeList"))
        flag = WebDatabase::MeetingFlag::AttendeeList;
    else
        return HttpReply::text(404, QStringLiteral("No such property."));
    if (role != kRoleHost)
        return HttpReply::text(403, QStringLiteral("Only the host may change this setting."));

    if (bodyTooLarge(request, kPropertyBodyCap))
        return HttpReply::text(413, QStringLiteral("The property update is too large."));
    // Parameters after the semicolon are cut off, so "application/x-www-form-urlencoded;
    // charset=UTF-8" passes too.
    const QByteArray contentType = request.value("Content-Type").split(';').first().trimmed().toLower();
    if (contentType != "application/x-www-form-urlencoded")
        return HttpReply::text(415, QStringLiteral("Send the property update as a form."));
    // Forms write a space as '+', which QUrlQuery leaves as it is. The replacement must come
    // before percent-decoding, or an encoded plus, %2B, would turn into a space as well.
    const QString body = QString::fromUtf8(request.body).replace('+', ' ');
    const QUrlQuery form(body);
    const QStringList values = form.allQueryItemValues(QStringLiteral("value"), QUrl::FullyDecoded);
    // Demands exactly one field, so "value=true&value=false" is refused and neither is picked. The
    // match is exact: "True" and "1" are refused too.
    if (values.size() != 1 || form.queryItems().size() != 1 ||
        (values.first() != QLatin1String("true") && values.first() != QLatin1String("false")))
        return HttpReply::text(400, QStringLiteral("The form needs one field \"value\": true or false."));
    const bool value = values.first() == QLatin1String("true");
    if (!m_db->setMeetingFlag(meeting->id, flag, value))
        return HttpReply::text(500, QStringLiteral("The property could not be stored."));
    QJsonObject o;
    o.insert("property", property);
    o.insert("value", value);
    return HttpReply::json(QJsonDocument(o));
}

HttpReply BroadcastWebService::session(const HttpRequest &request, const QString &token)
{
    // Only the streaming server knows the secret; without one configured nobody is answered.
    const QByteArray given = request.value("X-Session-Secret");
    const QByteArray expected = m_settings.sessionSecret.toUtf8();
    // The secret is checked before the token, so a caller without it gets the same 403 for known
    // and unknown tokens.
    if (expected.isEmpty() || !Secrets::constantTimeEquals(given, expected))
        return HttpReply::text(403, QStringLiteral("Session checks are for the streaming server."));
    int role = 0;
    const auto meeting = isBroadcastToken(token) ? m_db->meetingByToken(token, &role) : std::nullopt;
    if (!meeting)
        return unknownToken();
    const auto host = m_db->accountById(meeting->accountId);
    QJsonObject o;
    o.insert("role", role);
    o.insert("scopeId", meeting->scopeId);
    // Sent as text here, whereas broadcast() sends the same id as a number.
    o.insert("broadcastId", QString::number(meeting->id));
    o.insert("attendeeLimit", host ? host->audienceLimit : 500);
    o.insert("allowPublicChats", meeting->publicChatAllowed);
    o.insert("allowPublicAttendeeList", meeting->attendeeListAllowed);
    // With the host's account missing, the check still succeeds, with an empty name and the
    // fallback limit.
    o.insert("hostDisplayName", host ? host->displayName : QString());
    // The stream id the host's app publishes under: the default id followed by the broadcast id.
    o.insert("hostStreamId", m_settings.defaultStreamId + QString::number(meeting->id));
    return HttpReply::json(QJsonDocument(o));
}

HttpReply BroadcastWebService::assets(const QString &token)
{
    int role = 0;
    const auto meeting = isBroadcastToken(token) ? m_db->meetingByToken(token, &role) : std::nullopt;
    if (!meeting)
        return unknownToken();
    if (role != kRoleHost)
        return HttpReply::text(403, QStringLiteral("Only the host may list the document library."));
    const QString base = publicBaseUrl();
    // Has no trailing slash, because the app puts one between this base and the path itself.
    QString libraryBase = base + QStringLiteral("library");
    QJsonArray list;
    // Documents belong to the account and not to the meeting, so the host tokens of all its
    // meetings yield the same list.
    for (const DocumentRecord &d : m_db->documentsOf(meeting->accountId)) {
        QJsonObject e;
        e.insert("label", d.label);
        e.insert("type", d.mimeType);
        e.insert("pageType", d.pageType);
        // A document without a path of its own gets an empty URL; fileUrl() would turn the empty
        // path into a link to the bare library address, which names no file.
        e.insert("url", d.path.isEmpty() ? QString() : fileUrl(d.path));
        if (d.mimeType == QLatin1String("video/mp4")) {
            // The app turns "<HTTPProtocol>/<path>" into rtmp://<RTMPProtocol>/cfx/st/mp4:<path>,
            // the streaming server's on-demand form of the same library file.
            e.insert("HTTPProtocol", libraryBase);
            e.insert("RTMPProtocol", m_settings.streamingHostPort());
        }
        if (d.pages.isEmpty()) {
            // A document without pages gets an explicit null, not 0, and no "pages" key.
            e.insert("numPages", QJsonValue::Null);
        } else {
            e.insert("numPages", int(d.pages.size()));
            QJsonArray pages;
            for (const DocumentRecord::Page &p : d.pages) {
                QJsonObject po;
                po.insert("num", p.num);
                po.insert("type", p.mimeType);
                po.insert("url", fileUrl(p.path));
                pages.append(po);
            }
            e.insert("pages", pages);
        }
        list.append(e);
    }
    return HttpReply::json(QJsonDocument(list));
}

// The "library/" prefix must match kLibrary, as these links come back through answer() to file().
QString BroadcastWebService::fileUrl(const QString &relativePath) const
{
    return publicBaseUrl() + QStringLiteral("library/") + DocumentLibrary::encodePath(relativePath);
}

HttpReply BroadcastWebService::file(const HttpRequest &request, const QStringList &segments)
{
    // "/library/a/b" only: a trailing slash or an empty segment names no file.
    const QList<QByteArray> raw = request.path.split('/');
    // Starts at 1 because the text before the leading slash is always empty. "/library/a/" splits
    // into "", "library", "a" and "", and the last of these is refused.
    for (int i = 1; i < raw.size(); ++i) {
        if (raw.at(i).isEmpty())
            return HttpReply::text(404, QStringLiteral("No such file."));
    }
    const QString path = m_library.resolve(segments);
    if (path.isEmpty())
        return HttpReply::text(404, QStringLiteral("No such file."));
    // O_CLOEXEC keeps child processes from inheriting the descriptor.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return HttpReply::text(404, QStringLiteral("No such file."));
    // The descriptor goes to the shared FileBody before the first early return, and nothing in
    // this method closes it afterwards. Offset and length start at 0 and are set once the range is
    // known.
    auto body = std::make_shared<HttpReply::FileBody>(fd, 0, 0);
    struct stat st
    {
    };
    // Asks the open descriptor and not the path, so type and size are those of the very file that
    // will be sent, even if the path is replaced meanwhile. The type test is needed because a
    // directory can also be opened for reading.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return HttpReply::text(404, QStringLiteral("No such file."));
    const qint64 size = st.st_size;
    const ByteRange range = ByteRange::parse(request.value("Range"), size);
    HttpReply r;
    if (range.kind == ByteRange::Kind::Unsatisfiable) {
        r = HttpReply::text(416, QStringLiteral("The range lies outside the file."));
        r.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
        r.headers.append(qMakePair(QByteArray("Content-Range"), "bytes */" + QByteArray::number(size)));
        return r;
    }
    r.headers.append(qMakePair(QByteArray("Accept-Ranges"), QByteArray("bytes")));
    r.contentType = DocumentLibrary::contentType(path);
    // The last position is inclusive: for a file of 1000 bytes, "bytes=0-499" gives first 0, last
    // 499, a length of 500 and the header "bytes 0-499/1000".
    if (range.kind == ByteRange::Kind::Partial) {
        r.status = 206;
        r.headers.append(
            {"Content-Range",
             QStringLiteral("bytes %1-%2/%3").arg(range.first).arg(range.last).arg(size).toLatin1()});
        body->offset = range.first;
        body->length = range.length();
    } else {
        // A range that is neither partial nor unsatisfiable leads here, and the whole file is
        // sent.
        r.status = 200;
        body->length = size;
    }
    // Sent from the file as the client reads, never loaded whole.
    r.file = body;
    return r;
}

HttpReply BroadcastWebService::invitePage(const HttpRequest &request)
{
    const QString token = request.query().queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
    int role = 0;
    const auto meeting = isBroadcastToken(token) ? m_db->meetingByToken(token, &role) : std::nullopt;
    // Invitations are for candidates and the audience; a host link is never one.
    if (!meeting || role == kRoleHost)
        return unknownToken();
    const QString link = inviteUrl(publicBaseUrl(), token);
    // The single quotes keep a shell from treating the '?' in the link as a file name pattern.
    const QString command = QStringLiteral("kerlo-broadcaster --launch-link '%1'").arg(link);
    // arg() with several texts fills all the markers in one pass, so a title that contains "%2"
    // stays as written. Chained arg() calls would replace that marker inside the title. The
    // command is escaped as a whole, link included, so the link in it must not be escaped
    // beforehand.
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n"
                       "<h1>%1</h1>\n<p>Open this link in the Kerlo Broadcaster app to join:</p>\n"
                       "<p><a href=\"%2\">%2</a></p>\n"
                       "<p>On a desktop, start the app with the link (add <code>--settings FILE</code> for a "
                       "local setup):</p>\n<pre>%3</pre>\n</body></html>\n")
            .arg(htmlEscaped(meeting->title), htmlEscaped(link), htmlEscaped(command));
    HttpReply r;
    r.contentType = "text/html; charset=utf-8";
    r.body = html.toUtf8();
    return r;
}
