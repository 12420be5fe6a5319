#pragma once

#include "core/Participant.h"
#include "core/SessionInfo.h"
#include "core/SharedObjectState.h"
#include "core/StreamingSettings.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// The shared state of one broadcast: its participants, its six shared
// objects and the remote calls that change them. It knows nothing of the
// network: effects leave through each participant's sink.
class BroadcastScope
{
public:
    static const QString LiveStreams;
    static const QString ReadyStreams;
    static const QString BroadcastStreams;
    static const QString Chats;
    static const QString Users;
    static const QString SharedDocument;
    static const QString DocumentSlot;

    struct JoinRequest
    {
        int role = Participant::Audience;
        QString userName;
        QString userStreamId;
        QString memberKey;
        ParticipantSink *sink = nullptr;
        QString sessionToken; // tells the host's own reconnect from another host session
    };

    // Whether a join may happen now: a refusal, or the stale connection of
    // the same host that the join replaces (it is to leave first).
    struct Admission
    {
        QString refusal;
        Participant *replaces = nullptr;
    };

    struct CallResult
    {
        enum Status
        {
            Done,
            Refused,
            Unknown
        };
        Status status = Done;
        QVariant value;
        QString reason;
    };

    BroadcastScope(const SessionInfo &session, const StreamingSettings &settings, const ServerClock *clock);

    QString scopeId() const { return m_scopeId; }
    QString broadcastId() const { return m_broadcastId; }
    bool isTerminated() const { return m_terminated; }
    bool isStarted() const { return m_started; }
    bool isEmpty() const { return m_participants.isEmpty(); }
    int size() const { return int(m_participants.size()); }
    Participant *participant(const QString &clientId) const;
    Participant *host() const;
    const SharedObjectState *sharedObject(const QString &name) const;
    // "name entries" of each shared object, by name: "broadcast_ready_stream_list 0, chats 2, ...".
    QString sharedObjectSummary() const;

    // The stream name the host publishes under, fixed by the sessions.
    QString hostStreamName() const { return m_hostStreamName; }

    // Stream names belong to their participant: the host's is fixed, a
    // candidate's is unique among those connected, audience have none.
    Admission admission(const JoinRequest &request) const;
    Participant *join(const JoinRequest &request);
    void leave(const QString &clientId);

    // False for a name that is not one of the broadcast's shared objects.
    bool subscribe(const QString &clientId, const QString &name);
    void unsubscribe(const QString &clientId, const QString &name);

    CallResult call(const QString &clientId, const QString &method, const QVariantList &args);

    // With a scheduler, "user_map" changes are batched: the first after a
    // quiet spell goes at once and the scheduler is called; the ones that
    // follow are applied (a first report has them) but sent by
    // flushBatched(), which the scheduler arranges after a short interval.
    // True while the batch stays open (it sent something and is to be called
    // again after the next interval). Without one, every change goes at once.
    void setBatchScheduler(std::function<void()> schedule);
    bool flushBatched();

private:
    using Events = QList<SharedObjectEvent>;

    CallResult registerStream(Participant &p, int role, const QVariantList &args);
    CallResult addReadyCandidate(const QVariantList &args);
    CallResult removeReadyCandidate(const QVariantList &args);
    CallResult startBroadcast();
    CallResult stopBroadcast();
    CallResult terminate(Participant &host);
    CallResult mute(const QVariantList &args);
    CallResult muteSelf(Participant &p, const QVariantList &args);
    CallResult rotate(Participant &p, const QVariantList &args);
    CallResult addChat(Participant &p, const QVariantList &args);
    CallResult setPermission(const QString &method, const QVariantList &args);
    CallResult blockMember(const QVariantList &args);
    CallResult setDocument(const QVariantList &args);
    CallResult setDocumentPaused(const QVariantList &args);
    CallResult setDocumentZoom(const QVariantList &args);
    CallResult removeDocument();

    void write(const QString &soName, const Events &events);
    void sendToSubscribers(const SharedObjectState &so, const QList<QByteArray> &encoded,
                           const QHash<QString, int> &from = {});
    // Rewrites a participant's entry in every list that holds it.
    void updateEntries(const Participant &p);
    void writeDocument();
    double documentPosition() const;
    QVariantMap documentRecord() const;
    void sendCallbackToOthers(const QString &exceptClientId, const QString &name, const QVariantList &args);

    QString m_scopeId;
    QString m_broadcastId;
    StreamingSettings m_settings;
    const ServerClock *m_clock;
    int m_attendeeLimit;
    bool m_allowPublicChats;
    bool m_allowPublicAttendeeList;
    QString m_hostDisplayName;
    QString m_hostStreamName;

    QHash<QString, std::shared_ptr<Participant>> m_participants;
    QHash<QString, SharedObjectState> m_sharedObjects;
    QSet<QString> m_blockedMembers;
    QString m_readyCandidate; // stream name of the candidate on the main panel
    bool m_started = false;
    bool m_terminated = false;
    quint64 m_nextChatId = 1;
    std::function<void()> m_batchScheduler;
    bool m_usersBatchOpen = false;
    QList<QByteArray> m_pendingUsers; // applied, not yet sent
    QHash<QString, int> m_lateUsers;  // subscribed during the batch: from which pending change on

    bool m_hasDocument = false;
    QString m_docUrl;
    QString m_docType;
    double m_docZoom = 1;
    bool m_docPaused = false;
    double m_docPosition = 0; // seconds played before m_docSince
    qint64 m_docSince = 0;
};
