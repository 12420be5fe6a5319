#include "core/BroadcastScope.h"

#include "core/ServerWire.h"

#include <QDateTime>
#include <QUuid>
#include <cmath>

const QString BroadcastScope::LiveStreams = QStringLiteral("live_stream_list");
const QString BroadcastScope::ReadyStreams = QStringLiteral("broadcast_ready_stream_list");
const QString BroadcastScope::BroadcastStreams = QStringLiteral("broadcast_stream_list");
const QString BroadcastScope::Chats = QStringLiteral("chats");
const QString BroadcastScope::Users = QStringLiteral("user_map");
const QString BroadcastScope::SharedDocument = QStringLiteral("shared_document");
const QString BroadcastScope::DocumentSlot = QStringLiteral("document");

namespace {
using CallResult = BroadcastScope::CallResult;

CallResult done(const QVariant &value = true)
{
    return {CallResult::Done, value, {}};
}

CallResult refused(const QString &reason)
{
    return {CallResult::Refused, false, reason};
}

bool isBool(const QVariant &v)
{
    return v.typeId() == QMetaType::Bool;
}

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

bool finiteNumber(const QVariant &v, double &out)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        out = v.toDouble();
        return std::isfinite(out);
    default:
        return false;
    }
}

// Angles arrive as whole degrees; anything else is cut, and turns beyond a
// full circle are folded back.
bool angle(const QVariant &v, int &out)
{
    double d = 0;
    if (!finiteNumber(v, d))
        return false;
    out = int(std::fmod(std::trunc(d), 360.0));
    return true;
}

QString capped(const QString &text, int max)
{
    QString t = text.trimmed();
    if (t.size() > max) {
        t.truncate(max);
        if (!t.isEmpty() && t.back().isHighSurrogate())
            t.chop(1);
    }
    return t;
}
} // namespace

BroadcastScope::BroadcastScope(const SessionInfo &session, const StreamingSettings &settings,
                               const ServerClock *clock)
    : m_scopeId(session.scopeId), m_broadcastId(session.broadcastId), m_settings(settings), m_clock(clock),
      m_attendeeLimit(session.attendeeLimit), m_allowPublicChats(session.allowPublicChats),
      m_allowPublicAttendeeList(session.allowPublicAttendeeList), m_hostDisplayName(session.hostDisplayName),
      m_hostStreamName(session.scopeId + '_' + session.hostStreamId)
{
    for (const QString &n : {LiveStreams, ReadyStreams, BroadcastStreams, Chats, Users, SharedDocument})
        m_sharedObjects.insert(n, SharedObjectState(n));
}

Participant *BroadcastScope::participant(const QString &clientId) const
{
    const auto it = m_participants.constFind(clientId);
    return it == m_participants.constEnd() ? nullptr : it->get();
}

Participant *BroadcastScope::host() const
{
    for (const auto &p : m_participants) {
        if (p->role == Participant::Host)
            return p.get();
    }
    return nullptr;
}

const SharedObjectState *BroadcastScope::sharedObject(const QString &name) const
{
    const auto it = m_sharedObjects.constFind(name);
    return it == m_sharedObjects.constEnd() ? nullptr : &*it;
}

BroadcastScope::Admission BroadcastScope::admission(const JoinRequest &r) const
{
    if (m_terminated)
        return {QStringLiteral("broadcast terminated")};
    const QString streamName = m_scopeId + '_' + r.userStreamId;
    if (r.role == Participant::Host) {
        if (streamName != m_hostStreamName)
            return {QStringLiteral("not the host's stream id")};
        Participant *h = host();
        if (!h)
            return {};
        // A reconnect (a new network) comes before the old connection is
        // seen to be gone: the same host session takes over.
        if (h->sessionToken == r.sessionToken)
            return {{}, h};
        return {QStringLiteral("host already connected")};
    }
    if (streamName == m_hostStreamName)
        return {QStringLiteral("the host's stream id")};
    int others = 0;
    for (const auto &p : m_participants) {
        others += p->role != Participant::Host;
        if (r.role == Participant::Candidate && p->streamName == streamName)
            return {QStringLiteral("stream id taken")};
    }
    if (others >= m_attendeeLimit)
        return {QStringLiteral("attendee limit reached")};
    return {};
}

Participant *BroadcastScope::join(const JoinRequest &r)
{
    auto p = std::make_shared<Participant>(m_clock, m_settings.chatBurst, m_settings.chatPerSecond);
    do {
        p->clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    } while (m_participants.contains(p->clientId));
    p->role = r.role;
    p->userName = r.role == Participant::Host ? capped(m_hostDisplayName, m_settings.maxNameLength)
                                              : capped(r.userName, m_settings.maxNameLength);
    // The audience never publishes: no stream name to be mistaken for another's.
    if (r.role == Participant::Host)
        p->streamName = m_hostStreamName;
    else if (r.role == Participant::Candidate)
        p->streamName = m_scopeId + '_' + r.userStreamId;
    p->memberKey = r.memberKey;
    p->sessionToken = r.role == Participant::Host ? r.sessionToken : QString();
    p->sink = r.sink;
    p->chatBlocked = r.role == Participant::Audience && m_blockedMembers.contains(r.memberKey);
    m_participants.insert(p->clientId, p);
    write(Users, {SharedObjectEvent::change(p->clientId, p->userEntry())});
    return p.get();
}

QString BroadcastScope::sharedObjectSummary() const
{
    QStringList names = m_sharedObjects.keys();
    names.sort();
    QStringList parts;
    for (const QString &name : std::as_const(names))
        parts << QStringLiteral("%1 %2").arg(name).arg(m_sharedObjects.value(name).entries().size());
    return parts.join(QStringLiteral(", "));
}

void BroadcastScope::leave(const QString &clientId)
{
    const std::shared_ptr<Participant> p = m_participants.take(clientId);
    if (!p)
        return;
    for (SharedObjectState &so : m_sharedObjects)
        so.removeSubscriber(clientId);
    write(Users, {SharedObjectEvent::remove(clientId)});
    if (p->registered)
        write(LiveStreams, {SharedObjectEvent::remove(p->streamName)});
    if (p->role == Participant::Host) {
        // Without its host a broadcast is off air, the candidate beside him
        // too; the host starts it again when he is back.
        stopBroadcast();
        write(ReadyStreams, {SharedObjectEvent::remove(p->streamName)});
        removeDocument();
    } else if (!m_readyCandidate.isEmpty() && p->streamName == m_readyCandidate) {
        m_readyCandidate.clear();
        write(ReadyStreams, {SharedObjectEvent::remove(p->streamName)});
        write(BroadcastStreams, {SharedObjectEvent::remove(p->streamName)});
    }
}

bool BroadcastScope::subscribe(const QString &clientId, const QString &name)
{
    Participant *p = participant(clientId);
    auto it = m_sharedObjects.find(name);
    if (!p || it == m_sharedObjects.end())
        return false;
    // A second use of an object the connection holds already sends nothing:
    // it has every change since its first report.
    if (it->subscribers().contains(clientId))
        return true;
    it->addSubscriber(clientId);
    if (name == Users && !m_pendingUsers.isEmpty())
        m_lateUsers.insert(clientId, int(m_pendingUsers.size()));
    QList<QByteArray> events{ServerWire::sharedObjectEvent({SharedObjectEvent::UseSuccess, {}, {}}),
                             ServerWire::sharedObjectEvent({SharedObjectEvent::Clear, {}, {}})};
    events.reserve(2 + it->entries().size());
    for (auto s = it->entries().constBegin(); s != it->entries().constEnd(); ++s) {
        // A late viewer starts the shared video where the host is now.
        if (name == SharedDocument && s.key() == DocumentSlot)
            events.append(
                ServerWire::sharedObjectEvent(SharedObjectEvent::change(s.key(), documentRecord())));
        else
            events.append(s.value());
    }
    SharedObjectUpdate update(name, it->version(), events);
    p->sink->sendSharedObjectUpdate(update);
    return true;
}

void BroadcastScope::unsubscribe(const QString &clientId, const QString &name)
{
    auto it = m_sharedObjects.find(name);
    if (it != m_sharedObjects.end())
        it->removeSubscriber(clientId);
}

void BroadcastScope::write(const QString &soName, const Events &events)
{
    SharedObjectState &so = m_sharedObjects[soName];
    const QList<QByteArray> applied = so.apply(events);
    if (applied.isEmpty())
        return;
    if (soName == Users && m_batchScheduler) {
        if (m_usersBatchOpen) {
            m_pendingUsers += applied;
            return;
        }
        // The first change after a quiet spell goes now; more within the
        // batch interval wait and go together.
        m_usersBatchOpen = true;
        m_batchScheduler();
    }
    sendToSubscribers(so, applied);
}

void BroadcastScope::sendToSubscribers(const SharedObjectState &so, const QList<QByteArray> &encoded,
                                       const QHash<QString, int> &from)
{
    // Encoded once for every holder; one who took the object part way
    // through has the rest in its first report.
    SharedObjectUpdate all(so.name(), so.version(), encoded);
    for (const QString &id : so.subscribers()) {
        Participant *p = participant(id);
        if (!p)
            continue;
        const int first = from.value(id, 0);
        if (first == 0) {
            p->sink->sendSharedObjectUpdate(all);
        } else if (first < encoded.size()) {
            SharedObjectUpdate rest(so.name(), so.version(), encoded.mid(first));
            p->sink->sendSharedObjectUpdate(rest);
        }
    }
}

void BroadcastScope::setBatchScheduler(std::function<void()> schedule)
{
    m_batchScheduler = std::move(schedule);
}

bool BroadcastScope::flushBatched()
{
    if (m_pendingUsers.isEmpty()) {
        m_usersBatchOpen = false;
        m_lateUsers.clear();
        return false;
    }
    const QList<QByteArray> events = std::exchange(m_pendingUsers, {});
    const QHash<QString, int> late = std::exchange(m_lateUsers, {});
    sendToSubscribers(m_sharedObjects[Users], events, late);
    return true;
}

void BroadcastScope::updateEntries(const Participant &p)
{
    if (p.registered)
        write(LiveStreams, {SharedObjectEvent::change(p.streamName, p.liveEntry())});
    for (const QString &list : {ReadyStreams, BroadcastStreams}) {
        if (m_sharedObjects[list].has(p.streamName))
            write(list, {SharedObjectEvent::change(p.streamName, p.streamEntry())});
    }
}

void BroadcastScope::sendCallbackToOthers(const QString &exceptClientId, const QString &name,
                                          const QVariantList &args)
{
    for (const auto &p : m_participants) {
        if (p->clientId != exceptClientId)
            p->sink->sendCallback(name, args);
    }
}

BroadcastScope::CallResult BroadcastScope::call(const QString &clientId, const QString &method,
                                                const QVariantList &args)
{
    Participant *p = participant(clientId);
    if (!p)
        return refused(QStringLiteral("not a participant"));
    if (m_terminated)
        return refused(QStringLiteral("broadcast terminated"));
    const bool isHost = p->role == Participant::Host;
    const auto hostOnly = [&](auto &&action) -> CallResult {
        return isHost ? action() : refused(QStringLiteral("host only"));
    };

    if (method == "isHostJoined")
        return done(host() != nullptr);
    if (method == "isBroadcastStarted")
        return done(m_started);
    if (method == "isIpChatForbidden")
        return done(p->chatBlocked);
    if (method == "addHostStream")
        return hostOnly([&] { return registerStream(*p, Participant::Host, args); });
    if (method == "addGuestStream") {
        if (p->role != Participant::Candidate)
            return refused(QStringLiteral("candidates only"));
        return registerStream(*p, Participant::Candidate, args);
    }
    if (method == "addCandidateReadyBroadcast")
        return hostOnly([&] { return addReadyCandidate(args); });
    if (method == "removeCandidateReadyBroadcast")
        return hostOnly([&] { return removeReadyCandidate(args); });
    if (method == "startBroadcast")
        return hostOnly([&] { return startBroadcast(); });
    if (method == "stopBroadcast")
        return hostOnly([&] { return stopBroadcast(); });
    if (method == "terminateBroadcast")
        return hostOnly([&] { return terminate(*p); });
    if (method == "muteClient")
        return hostOnly([&] { return mute(args); });
    if (method == "muteAudioByClient")
        return muteSelf(*p, args);
    if (method == "rotateVideo")
        return rotate(*p, args);
    if (method == "addChatMessage")
        return addChat(*p, args);
    if (method == "changeAudienceChatStatus" || method == "changeAttendeeListStatus")
        return hostOnly([&] { return setPermission(method, args); });
    if (method == "changeSingleAudienceChatStatus")
        return hostOnly([&] { return blockMember(args); });
    if (method == "setSharedDocument")
        return hostOnly([&] { return setDocument(args); });
    if (method == "changeSharedDocumentPlayStatus")
        return hostOnly([&] { return setDocumentPaused(args); });
    if (method == "changeSharedDocumentZoom")
        return hostOnly([&] { return setDocumentZoom(args); });
    if (method == "removeSharedDocument")
        return hostOnly([&] { return removeDocument(); });
    return {CallResult::Unknown, {}, QStringLiteral("unknown call")};
}

CallResult BroadcastScope::registerStream(Participant &p, int role, const QVariantList &args)
{
    int a = 0;
    if (args.size() < 2 || !isText(args[0]) || !angle(args[1], a))
        return refused(QStringLiteral("bad arguments"));
    if (args[0].toString() != p.streamName)
        return refused(QStringLiteral("not its own stream"));
    p.rotationAngle = a;
    if (args.size() > 2 && isBool(args[2]))
        p.mutedPermanently = args[2].toBool();
    p.registered = true;
    updateEntries(p);
    if (role == Participant::Host && !m_sharedObjects[ReadyStreams].has(p.streamName))
        write(ReadyStreams, {SharedObjectEvent::change(p.streamName, p.streamEntry())});
    return done();
}

CallResult BroadcastScope::addReadyCandidate(const QVariantList &args)
{
    if (args.isEmpty() || !isText(args[0]))
        return refused(QStringLiteral("bad arguments"));
    const QString name = args[0].toString();
    Participant *candidate = nullptr;
    for (const auto &p : m_participants) {
        if (p->role == Participant::Candidate && p->registered && p->streamName == name)
            candidate = p.get();
    }
    if (!candidate)
        return refused(QStringLiteral("no such candidate"));
    if (name == m_readyCandidate)
        return done();
    Events ready;
    Events onAir;
    if (!m_readyCandidate.isEmpty()) {
        ready.append(SharedObjectEvent::remove(m_readyCandidate));
        onAir.append(SharedObjectEvent::remove(m_readyCandidate));
    }
    m_readyCandidate = name;
    ready.append(SharedObjectEvent::change(name, candidate->streamEntry()));
    if (m_started)
        onAir.append(SharedObjectEvent::change(name, candidate->streamEntry()));
    write(ReadyStreams, ready);
    write(BroadcastStreams, onAir);
    return done();
}

CallResult BroadcastScope::removeReadyCandidate(const QVariantList &args)
{
    if (args.isEmpty() || !isText(args[0]))
        return refused(QStringLiteral("bad arguments"));
    const QString name = args[0].toString();
    if (name.isEmpty() || name != m_readyCandidate)
        return refused(QStringLiteral("not on the main panel"));
    m_readyCandidate.clear();
    write(ReadyStreams, {SharedObjectEvent::remove(name)});
    write(BroadcastStreams, {SharedObjectEvent::remove(name)});
    return done();
}

CallResult BroadcastScope::startBroadcast()
{
    Participant *h = host();
    if (!h->registered)
        return refused(QStringLiteral("host stream not registered"));
    m_started = true;
    Events onAir{SharedObjectEvent::change(h->streamName, h->streamEntry())};
    for (const auto &p : m_participants) {
        if (!m_readyCandidate.isEmpty() && p->streamName == m_readyCandidate &&
            p->role == Participant::Candidate)
            onAir.append(SharedObjectEvent::change(p->streamName, p->streamEntry()));
    }
    write(BroadcastStreams, onAir);
    return done();
}

CallResult BroadcastScope::stopBroadcast()
{
    m_started = false;
    Events offAir;
    for (const QString &slot : m_sharedObjects[BroadcastStreams].entries().keys())
        offAir.append(SharedObjectEvent::remove(slot));
    write(BroadcastStreams, offAir);
    return done();
}

CallResult BroadcastScope::terminate(Participant &h)
{
    m_terminated = true;
    m_started = false;
    sendCallbackToOthers(h.clientId, QStringLiteral("broadcastTerminated"), {});
    for (const auto &p : m_participants)
        p->sink->closeSoon();
    return done();
}

CallResult BroadcastScope::mute(const QVariantList &args)
{
    if (args.size() < 2 || !isText(args[0]) || !isBool(args[1]))
        return refused(QStringLiteral("bad arguments"));
    Participant *target = participant(args[0].toString());
    if (!target || target->role == Participant::Host)
        return refused(QStringLiteral("no such participant"));
    target->audioMuted = args[1].toBool();
    updateEntries(*target);
    target->sink->sendCallback(QStringLiteral("muteClient"), {target->audioMuted});
    return done();
}

CallResult BroadcastScope::muteSelf(Participant &p, const QVariantList &args)
{
    if (args.isEmpty() || !isBool(args[0]))
        return refused(QStringLiteral("bad arguments"));
    if (p.role == Participant::Audience)
        return refused(QStringLiteral("no stream of its own"));
    p.audioMuted = args[0].toBool();
    updateEntries(p);
    return done();
}

CallResult BroadcastScope::rotate(Participant &p, const QVariantList &args)
{
    int a = 0;
    if (args.isEmpty() || !angle(args[0], a))
        return refused(QStringLiteral("bad arguments"));
    if (p.role == Participant::Audience)
        return refused(QStringLiteral("no stream of its own"));
    p.rotationAngle = a;
    updateEntries(p);
    return done();
}

CallResult BroadcastScope::addChat(Participant &p, const QVariantList &args)
{
    if (args.isEmpty() || !isText(args[0]))
        return refused(QStringLiteral("bad arguments"));
    if (p.role == Participant::Audience && (p.chatBlocked || !m_allowPublicChats))
        return refused(QStringLiteral("chat not allowed"));
    const QString text = capped(args[0].toString(), m_settings.maxChatLength);
    if (text.isEmpty())
        return refused(QStringLiteral("empty message"));
    if (!p.chatLimiter.tryTake())
        return refused(QStringLiteral("chat rate exceeded"));
    const quint64 id = m_nextChatId++;
    const QVariantMap message{{"userName", p.userName},
                              {"chatText", text},
                              {"chatId", double(id)},
                              {"messageTime", QDateTime::currentDateTimeUtc()}};
    Events events{SharedObjectEvent::change(QString::number(id), message)};
    // Old messages leave the server's copy; clients keep what they were shown.
    if (id > quint64(m_settings.maxChatHistory))
        events.append(SharedObjectEvent::remove(QString::number(id - quint64(m_settings.maxChatHistory))));
    write(Chats, events);
    return done();
}

CallResult BroadcastScope::setPermission(const QString &method, const QVariantList &args)
{
    if (args.isEmpty() || !isBool(args[0]))
        return refused(QStringLiteral("bad arguments"));
    const bool allowed = args[0].toBool();
    if (method == "changeAudienceChatStatus")
        m_allowPublicChats = allowed;
    else
        m_allowPublicAttendeeList = allowed;
    sendCallbackToOthers(host()->clientId, method, {allowed});
    return done();
}

CallResult BroadcastScope::blockMember(const QVariantList &args)
{
    if (args.size() < 2 || !isBool(args[0]) || !isText(args[1]))
        return refused(QStringLiteral("bad arguments"));
    Participant *target = participant(args[1].toString());
    if (!target || target->role != Participant::Audience)
        return refused(QStringLiteral("no such audience member"));
    const bool enabled = args[0].toBool();
    target->chatBlocked = !enabled;
    if (enabled)
        m_blockedMembers.remove(target->memberKey);
    else
        m_blockedMembers.insert(target->memberKey);
    write(Users, {SharedObjectEvent::change(target->clientId, target->userEntry())});
    target->sink->sendCallback(QStringLiteral("enableSingleAudienceChat"), {enabled});
    return done();
}

double BroadcastScope::documentPosition() const
{
    if (m_docPaused)
        return m_docPosition;
    return m_docPosition + double(m_clock->nowMs() - m_docSince) / 1000.0;
}

QVariantMap BroadcastScope::documentRecord() const
{
    return {{"docType", m_docType},
            {"url", m_docUrl},
            {"zoomFactor", m_docZoom},
            {"startTime", documentPosition()},
            {"paused", m_docPaused}};
}

void BroadcastScope::writeDocument()
{
    write(SharedDocument, {SharedObjectEvent::change(DocumentSlot, documentRecord())});
}

CallResult BroadcastScope::setDocument(const QVariantList &args)
{
    double zoom = 0;
    if (args.size() < 3 || !isText(args[0]) || !isText(args[1]) || !finiteNumber(args[2], zoom) ||
        zoom <= 0 || zoom > 100)
        return refused(QStringLiteral("bad arguments"));
    const QString type = args[1].toString();
    if (type != "image" && type != "video" && type != "audio")
        return refused(QStringLiteral("bad document type"));
    if (args[0].toString().size() > 4096)
        return refused(QStringLiteral("document address too long"));
    m_hasDocument = true;
    m_docUrl = args[0].toString();
    m_docType = type;
    m_docZoom = zoom;
    m_docPaused = false;
    m_docPosition = 0;
    m_docSince = m_clock->nowMs();
    writeDocument();
    return done();
}

CallResult BroadcastScope::setDocumentPaused(const QVariantList &args)
{
    if (args.isEmpty() || !isBool(args[0]))
        return refused(QStringLiteral("bad arguments"));
    if (!m_hasDocument)
        return refused(QStringLiteral("no shared document"));
    const bool paused = args[0].toBool();
    m_docPosition = documentPosition();
    m_docSince = m_clock->nowMs();
    m_docPaused = paused;
    writeDocument();
    return done();
}

CallResult BroadcastScope::setDocumentZoom(const QVariantList &args)
{
    double zoom = 0;
    if (args.isEmpty() || !finiteNumber(args[0], zoom) || zoom <= 0 || zoom > 100)
        return refused(QStringLiteral("bad arguments"));
    if (!m_hasDocument)
        return refused(QStringLiteral("no shared document"));
    m_docZoom = zoom;
    writeDocument();
    return done();
}

CallResult BroadcastScope::removeDocument()
{
    if (!m_hasDocument)
        return done();
    m_hasDocument = false;
    write(SharedDocument, {SharedObjectEvent::remove(DocumentSlot)});
    return done();
}
