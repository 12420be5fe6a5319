/*
 * Answers the sign-in, log-in-as, minimum-version and find-server requests. handle() passes a POST
 * on the sign-in path to signIn(), which replies later through the callback; other requests get
 * their reply at once from answer(). signIn() looks the account up, gives the password check to
 * the m_hashing pool and gets the result back in passwordChecked() through a queued call, so the
 * pool's work touches neither the database nor the failure counters. Sign-in and log-in-as both
 * end in loginResponse(), which stores a new login token and lists the account's meetings.
 */
#include "web/core/AccountService.h"

#include "web/core/Secrets.h"
#include "web/core/WebDatabase.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QStringList kLogin{"ds", "api", "login", "bc"};
const QStringList kLoginAs{"ds", "api", "login", "bc", "user"};
const QStringList kMinimumVersion{"ds", "api", "system", "bcminimumapkversion"};
const QStringList kFindServer{"lbBC", "api", "findserver"};

// Both caps count UTF-16 units. Longer input is answered like a wrong password, before a failure
// is counted or a hash computed.
constexpr int kNameCap = 128;
constexpr int kPasswordCap = 1024;

// Takes ASCII digits only, where QChar::isDigit() would also take those of other scripts. The
// caller's limit of 18 digits keeps the largest value, 999999999999999999, below the qint64
// maximum of about 9.2e18, so toLongLong() cannot overflow.
bool isDecimal(const QString &s, int maxLength)
{
    if (s.isEmpty() || s.size() > maxLength)
        return false;
    for (QChar c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

HttpReply routed(HttpReply r, const char *route)
{
    r.route = QString::fromLatin1(route);
    return r;
}

// The equal length matters because kLogin is a prefix of kLoginAs: without it, a log-in-as path
// would also pass for a sign-in path.
bool isRoute(const QStringList &segments, const QStringList &route)
{
    return segments.size() == route.size() && HttpServiceBase::startsWith(segments, route);
}

// One reply serves overlong names, unknown names and wrong passwords alike, so that its text does
// not tell whether an account exists.
HttpReply wrongPassword()
{
    return HttpReply::text(401, QStringLiteral("Wrong user name or password."));
}

} // namespace

AccountService::AccountService(WebDatabase *db, const WebServiceSettings &settings, QObject *parent)
    : HttpServiceBase(QStringLiteral("account service"), parent), m_db(db), m_settings(settings),
      m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }),
      m_failuresByName(settings.signInFailuresPerName, qint64(settings.signInFailureWindowSeconds) * 1000),
      m_failuresByAddress(settings.signInFailuresPerAddress,
                          qint64(settings.signInFailureWindowSeconds) * 1000)
{
    setLimits(settings.http);
    m_hashing.setMaxThreadCount(qMax(1, settings.hashThreads));
}

AccountService::~AccountService()
{
    // Nothing may arrive once the members below are gone.
    stopListening();
    // The pool's tasks hold this object's pointer and post to it, so they must end while it still
    // exists. A passwordChecked() call still queued at that point is dropped with the object, and
    // its request gets no reply from here.
    m_hashing.waitForDone();
}

// The cap follows from the path alone, whatever the method. The refusal is filled in beforehand
// with the route label already set, because it does not pass through answer() or the wrapper in
// handle().
qint64 AccountService::bodyCap(const HttpRequest &request, HttpReply *refusal) const
{
    const QStringList segments = pathSegments(request);
    if (isRoute(segments, kLoginAs)) {
        *refusal = routed(HttpReply::text(413, QStringLiteral("The account name is too long.")), "log-in-as");
        return kLoginAsBodyCap;
    }
    if (isRoute(segments, kLogin)) {
        *refusal =
            routed(HttpReply::text(413, QStringLiteral("The sign-in request is too large.")), "sign-in");
        return kLoginBodyCap;
    }
    return HttpServiceBase::bodyCap(request, refusal);
}

void AccountService::handle(const HttpRequest &request, Respond respond)
{
    if (request.method == HttpRequest::Method::Post && isRoute(pathSegments(request), kLogin)) {
        // The wrapper labels whichever reply comes in the end, so signIn() and passwordChecked()
        // need not set a route themselves.
        signIn(request, [respond](HttpReply reply) { respond(routed(std::move(reply), "sign-in")); });
        return;
    }
    respond(answer(request));
}

HttpReply AccountService::answer(const HttpRequest &request)
{
    const QStringList segments = pathSegments(request);
    const auto method = request.method;
    const bool get = method == HttpRequest::Method::Get || method == HttpRequest::Method::Head;
    if (isRoute(segments, kLoginAs)) {
        if (method != HttpRequest::Method::Post)
            return routed(methodNotAllowed("POST"), "log-in-as");
        return routed(logInAs(request), "log-in-as");
    }
    // handle() has already taken the POST requests for this path, so one that gets here has the
    // wrong method.
    if (isRoute(segments, kLogin))
        return routed(methodNotAllowed("POST"), "sign-in");
    if (isRoute(segments, kMinimumVersion)) {
        if (!get)
            return routed(methodNotAllowed("GET, HEAD"), "minimum version");
        return routed(HttpReply::text(200, m_settings.minimumAppVersion), "minimum version");
    }
    // Matches by prefix, unlike the routes above, so that an incomplete path still gets the more
    // helpful 404 of findServer() and counts as a load balancer request.
    if (startsWith(segments, kFindServer)) {
        if (!get)
            return routed(methodNotAllowed("GET, HEAD"), "load balancer");
        return routed(findServer(segments), "load balancer");
    }
    return routed(HttpReply::text(404, QStringLiteral("Not found.")), "unknown path");
}

void AccountService::signIn(const HttpRequest &request, Respond respond)
{
    if (bodyTooLarge(request, kLoginBodyCap))
        return respond(HttpReply::text(413, QStringLiteral("The sign-in request is too large.")));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return respond(HttpReply::text(400, QStringLiteral("The sign-in request is not a JSON object.")));
    const QJsonObject o = doc.object();
    // A missing key yields an undefined value, which is no string either, so {"name":"a"} and
    // {"name":5,"password":"b"} both end here.
    if (!o.value("name").isString() || !o.value("password").isString())
        return respond(HttpReply::text(
            400, QStringLiteral("The sign-in request needs the texts \"name\" and \"password\".")));
    const QString name = o.value("name").toString();
    const QString password = o.value("password").toString();
    if (name.isEmpty() || name.size() > kNameCap || password.size() > kPasswordCap)
        return respond(wrongPassword());

    // Both the name and the address must be within their failure limits before a check is spent.
    const qint64 now = m_clock();
    const QString address = request.remoteAddress.toString();
    const qint64 wait =
        qMax(m_failuresByName.blockedFor(name, now), m_failuresByAddress.blockedFor(address, now));
    if (wait > 0) {
        HttpReply r =
            HttpReply::text(429, QStringLiteral("Too many failed sign-ins. Please try again in %1 seconds.")
                                     .arg((wait + 999) / 1000));
        // Milliseconds are rounded up to whole seconds, so the client is not told to return too
        // early: 1 gives 1, 1000 gives 1 and 1001 gives 2.
        r.headers.append(qMakePair(QByteArray("Retry-After"), QByteArray::number((wait + 999) / 1000)));
        return respond(r);
    }
    // The failure is booked before the result is known. The check runs on another thread, so many
    // sign-ins sent at once would otherwise all pass the limit before the first failure was
    // counted. passwordChecked() gives the booking back on success.
    m_failuresByName.addFailure(name, now);
    m_failuresByAddress.addFailure(address, now);

    const auto account = m_db->accountByName(name);
    const QString hash = account ? account->passwordHash : QString();
    const qint64 accountId = account ? account->id : 0;
    // Captures copies, because signIn() has returned and its locals are gone by the time the task
    // runs.
    m_hashing.start([this, hash, password, accountId, name, address, respond] {
        bool good = false;
        if (hash.isEmpty())
            Secrets::verifyAgainstDummy(password); // an unknown name costs as much as a wrong password
        else
            good = Secrets::verifyPassword(hash, password);
        // The queued call moves the result from the pool thread to the thread this object lives
        // in, where passwordChecked() may use the database and the counters.
        QMetaObject::invokeMethod(
            this, [=] { passwordChecked(good, accountId, name, address, respond); }, Qt::QueuedConnection);
    });
}

void AccountService::passwordChecked(bool good, qint64 accountId, const QString &name, const QString &address,
                                     const Respond &respond)
{
    // The account is read again by id, since it may have been removed or changed while the hash
    // was computed. If it is gone, the reply is that of a wrong password and the booked failures
    // stay.
    const auto account = good ? m_db->accountById(accountId) : std::nullopt;
    if (!account)
        return respond(wrongPassword());
    m_failuresByName.refund(name);
    m_failuresByAddress.refund(address);
    respond(loginResponse(*account));
}

HttpReply AccountService::logInAs(const HttpRequest &request)
{
    // Only a signed-in administrator may act for another account; the body names no one who asks.
    const QByteArray authorization = request.value("Authorization").trimmed();
    if (!authorization.startsWith("Bearer "))
        return HttpReply::text(401, QStringLiteral("Sign in as an administrator first."));
    // 7 is the length of "Bearer " with its space.
    const QString token = QString::fromLatin1(authorization.mid(7).trimmed());
    const qint64 now = m_clock();
    // The token is looked up by its hash, the form in which loginResponse() stores it.
    const auto caller =
        token.isEmpty() ? std::nullopt : m_db->accountByLoginToken(Secrets::tokenHash(token), now);
    if (!caller)
        return HttpReply::text(401, QStringLiteral("Sign in as an administrator first."));
    if (!caller->administrator)
        return HttpReply::text(403, QStringLiteral("Only an administrator may log in as another account."));

    if (bodyTooLarge(request, kLoginAsBodyCap))
        return HttpReply::text(413, QStringLiteral("The account name is too long."));
    // The name is read only after the caller has proved to be an administrator, so the 404 below
    // does not tell others which accounts exist.
    const QString name = QString::fromUtf8(request.body).trimmed();
    if (name.isEmpty())
        return HttpReply::text(400, QStringLiteral("Name the account to log in as."));
    const auto account = m_db->accountByName(name);
    if (!account)
        return HttpReply::text(404, QStringLiteral("No such account."));
    if (account->administrator)
        return HttpReply::text(403, QStringLiteral("Cannot log in as an administrator."));
    return loginResponse(*account);
}

// Expects two segments after the route, a user id and a scope id, five in all. The meeting lookup
// only decides between an answer and a 404; the server named is the same for every broadcast.
HttpReply AccountService::findServer(const QStringList &segments)
{
    if (segments.size() != kFindServer.size() + 2 || !isDecimal(segments.at(3), 18) ||
        segments.at(4).isEmpty())
        return HttpReply::text(404, QStringLiteral("Name a user id and a broadcast scope."));
    if (!m_db->meetingByScope(segments.at(3).toLongLong(), segments.at(4)))
        return HttpReply::text(404, QStringLiteral("No such broadcast for this user."));
    QJsonObject o;
    o.insert("BCSERVER", m_settings.streamingBaseUrl());
    return HttpReply::json(QJsonDocument(o));
}

HttpReply AccountService::loginResponse(const AccountRecord &account)
{
    const qint64 now = m_clock();
    m_db->removeExpiredLoginTokens(now);
    const QString token = Secrets::randomHex(32);
    // Only the hash is stored; the token itself leaves in the reply and cannot be read back from
    // the table later. It is stored before the reply is built, so the client does not receive a
    // token that is unknown here.
    if (!m_db->addLoginToken(Secrets::tokenHash(token), account.id,
                             now + qint64(m_settings.loginTokenLifetimeSeconds) * 1000))
        return HttpReply::text(500, QStringLiteral("The sign-in could not be stored."));

    const QList<MeetingRecord> meetings = m_db->meetingsOf(account.id);
    QJsonArray list;
    for (const MeetingRecord &m : meetings) {
        QJsonObject e;
        e.insert("title", m.title);
        e.insert("description", m.description);
        // JSON numbers are doubles, exact for integers up to 2^53, about 9.0e15. Epoch
        // milliseconds, now about 1.7e12, fit without loss.
        e.insert("startTime", double(m.startTime));
        e.insert("endTime", double(m.endTime));
        e.insert("createdDate", double(m.createdTime));
        e.insert("deletedTime", double(m.deletedTime));
        e.insert("timeZone", m.timeZone);
        e.insert("broadcastId", double(m.id));
        e.insert("publicChatAllowed", m.publicChatAllowed);
        e.insert("attendeeListAllowed", m.attendeeListAllowed);
        e.insert("broadcastScopeId", m.scopeId);
        e.insert("candidateToken", m.candidateToken);
        e.insert("audienceToken", m.audienceToken);
        e.insert("hostToken", m.hostToken);
        list.append(e);
    }
    QJsonObject o;
    o.insert("name", account.name);
    o.insert("userId", double(account.id));
    o.insert("displayName", account.displayName);
    o.insert("firstName", account.firstName);
    o.insert("lastName", account.lastName);
    o.insert("token", token);
    o.insert("bcServerUrl", account.loadBalanced ? QStringLiteral("dummy") : m_settings.streamingBaseUrl());
    o.insert("bcAudienceLimit", account.audienceLimit);
    // Empty until setWebBaseUrl() has been called.
    o.insert("voUrl", m_webBaseUrl);
    o.insert("bcMeetingList", list);
    // 202: the sign-in is good but the account has no broadcast to start.
    return HttpReply::json(QJsonDocument(o), meetings.isEmpty() ? 202 : 200);
}
