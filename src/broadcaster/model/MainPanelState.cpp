/*
 * Decides what the host window, the candidate window, the stand-by screen and the shared document
 * show, and announces each decision by signal. Start-up requests calls or shared objects by role;
 * later changes in the stream lists pass through addToPanel and deleteFromPanel, which keep the
 * two streams, the play type and m_played in step. The flag stored in m_played tells on deletion
 * whether the host or the candidate went. addStreamToPanel acts on the current play type, so that
 * must be set before it is called.
 */
#include "broadcaster/model/MainPanelState.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/model/LooseTruth.h"

namespace {
const QString kChange = QStringLiteral("change");
const QString kDelete = QStringLiteral("delete");
const QString kClear = QStringLiteral("clear");
const QString kSuccess = QStringLiteral("success");
const QString kFront = QStringLiteral("front");
const QString kBack = QStringLiteral("back");

QString codeOf(const QVariantMap &e)
{
    return e.value(QStringLiteral("code")).toString();
}
QString nameOf(const QVariantMap &e)
{
    return e.value(QStringLiteral("name")).toString();
}
} // namespace

MainPanelState::MainPanelState(BroadcasterConfig *config, QObject *parent) : QObject(parent), m_config(config)
{
}

int MainPanelState::role() const
{
    return m_config->userType();
}
bool MainPanelState::isHostRole() const
{
    return role() == AppConstants::ROLE_TYPE_HOST;
}
bool MainPanelState::isCandidateRole() const
{
    return role() == AppConstants::ROLE_TYPE_CANDIDATE;
}
// A role that is neither host nor candidate counts as audience, unknown values included.
bool MainPanelState::isAudienceRole() const
{
    return !isHostRole() && !isCandidateRole();
}

bool MainPanelState::candidateShowsOwnStream() const
{
    return m_candidateStream && m_candidateStream->streamName() == m_config->camStreamName();
}

bool MainPanelState::isOpen(const QString &soName) const
{
    if (soName == BROADCAST_READY_STREAMS_SO)
        return m_readyOpen;
    if (soName == BROADCAST_STREAMS_SO)
        return m_broadcastOpen;
    if (soName == DOCUMENT_SHARE_SO)
        return m_document.isOpen();
    return false;
}

void MainPanelState::setViewState(const QString &state)
{
    // An equal state emits nothing, so a caller that needs the signal again has to change
    // m_viewState first, as showStandby does.
    if (m_viewState == state)
        return;
    m_viewState = state;
    emit viewStateChanged(state);
}

void MainPanelState::setVideoState()
{
    setViewState(STATE_NORMAL);
}

void MainPanelState::openSharedObject(const QString &name)
{
    if (isOpen(name))
        return;
    // The flag is set before the signal goes out, so a slot that leads back here finds the object
    // open and no second request follows.
    if (name == BROADCAST_READY_STREAMS_SO)
        m_readyOpen = true;
    else if (name == BROADCAST_STREAMS_SO)
        m_broadcastOpen = true;
    else
        m_document.setOpen(true);
    emit sharedObjectOpenRequested(name);
}

void MainPanelState::closeSharedDocument()
{
    if (!m_document.isOpen())
        return;
    m_document.setOpen(false);
    emit sharedDocumentCloseRequested();
}

void MainPanelState::init()
{
    setVideoState();
    if (isHostRole()) {
        // The host's own camera is not entered in m_played, so deactivateApp sends no suspend for
        // it. The play type goes straight to HOST_PLAY_STREAM, which lets a later candidate be
        // shown without the host branch of addStreamToPanel running first.
        m_hostStream = Stream(m_config->camStreamName(), Stream::HOST_TYPE);
        m_hostPlayType = HOST_PLAY_STREAM;
        emit windowShowsOwnCamera(HostWindow, *m_hostStream, m_config->userName + HOST_SUFFIX);
        openSharedObject(BROADCAST_READY_STREAMS_SO);
        openSharedObject(BROADCAST_STREAMS_SO);
        openSharedObject(DOCUMENT_SHARE_SO);
        emit chatVisibilityChanged(true);
        emit attendeeListVisibilityChanged(true);
    } else if (isCandidateRole()) {
        emit callRequested(AppConstants::IS_HOST_JOINED, {});
        emit chatVisibilityChanged(true);
        emit attendeeListVisibilityChanged(true);
    } else {
        emit callRequested(AppConstants::IS_BROADCAST_STARTED, {});
    }
}

void MainPanelState::checkHost(const QVariantList &values)
{
    if (values.isEmpty())
        return;
    // Whatever is not loosely true, null included, leads to stand-by. For a candidate showStandby
    // opens the ready list itself if it is still closed, so both branches end with that list open.
    if (LooseTruth::isTrue(values.first())) {
        openSharedObject(BROADCAST_READY_STREAMS_SO);
    } else {
        m_hostPlayType = HOST_PLAY_ADV;
        showStandby();
    }
    openSharedObject(BROADCAST_STREAMS_SO);
    openSharedObject(DOCUMENT_SHARE_SO);
}

void MainPanelState::checkBroadcast(const QVariantList &values)
{
    if (values.isEmpty())
        return;
    if (LooseTruth::isTrue(values.first())) {
        // Even a running broadcast starts in HOST_PLAY_ADV. The host's entry in the list opened
        // next moves it on, through HOST_PLAY_NONE, to HOST_PLAY_STREAM.
        m_hostPlayType = HOST_PLAY_ADV;
        openSharedObject(BROADCAST_STREAMS_SO);
        emit attendeeListVisibilityChanged(m_config->allowPublicAttendeeList());
        emit callRequested(AppConstants::IS_CHAT_FOR_FORBIDDEN, {});
    } else {
        emit chatVisibilityChanged(false);
        emit attendeeListVisibilityChanged(false);
        m_hostPlayType = HOST_PLAY_ADV;
        showStandby();
    }
}

void MainPanelState::audienceChatBanChecker(const QVariantList &values)
{
    // Only a value that equals false clears the viewer. An empty answer, null or an unexpected
    // value counts as a ban, and the chatBlocked set here later stops addToPanel and a global
    // changeAudienceChat from showing the chat.
    if (LooseTruth::ofFirst(values) == LooseTruth::False) {
        emit chatVisibilityChanged(m_config->allowPublicChats());
    } else {
        emit chatVisibilityChanged(false);
        m_config->chatBlocked = true;
    }
}

void MainPanelState::updateKnown(const QString &name, const QVariantMap &data)
{
    const QVariantMap entry = data.value(name).toMap();
    const bool muted = LooseTruth::field(entry, QStringLiteral("audioMuted"));
    const int angle = LooseTruth::wholeDegrees(entry.value(QStringLiteral("rotationAngle")));
    // The candidate is compared first, so a name matching both streams would update the candidate
    // window alone. Fields missing from the entry arrive as unmuted and 0 degrees.
    if (m_candidateStream && name == m_candidateStream->streamName())
        emit windowUpdated(CandidateWindow, muted, angle);
    else if (m_hostStream && name == m_hostStream->streamName())
        emit windowUpdated(HostWindow, muted, angle);
}

void MainPanelState::onBroadcastReadyStreamsChanged(const QVariantMap &data, const QVariantList &changes)
{
    // Stored before the loop because addToPanel, called inside it, looks up window labels in this
    // data through userNameOf.
    m_readyData = data;
    for (const QVariant &element : changes) {
        const QVariantMap e = element.toMap();
        const QString name = nameOf(e);
        if (name.isEmpty())
            continue;
        // The host window shows the local camera. Without this skip a change to the host's own
        // entry would start playing it from the server, and a delete would make deleteFromPanel
        // drop the candidate stream.
        if (isHostRole() && m_hostStream && name == m_hostStream->streamName())
            continue;
        const QString code = codeOf(e);
        if (code == kChange) {
            // A slot deleted later in the same message has no entry to read.
            if (!data.contains(name))
                continue;
            // A name already playing only has its mute and angle refreshed, so playback is not
            // restarted. A candidate's own camera is shown without an entry in m_played and
            // therefore takes the addToPanel path again on a further change.
            if (m_played.contains(name)) {
                updateKnown(name, data);
            } else if (auto stream = Stream::fromEntry(data, name, m_config->camStreamName())) {
                addToPanel(*stream);
            }
        } else if (code == kDelete) {
            deleteFromPanel(name);
        }
    }
}

void MainPanelState::onBroadcastStreamsChanged(const QVariantMap &data, const QVariantList &changes)
{
    m_broadcastData = data;
    if (isHostRole())
        return;
    for (const QVariant &element : changes) {
        const QVariantMap e = element.toMap();
        const QString name = nameOf(e);
        const QString code = codeOf(e);
        // A candidate gets its streams from the ready list and uses this one for the status alone:
        // 1 when the host's entry is present, 3 when it is deleted. Entries for other names are
        // passed over.
        if (isCandidateRole()) {
            if (!m_hostStream || name.isEmpty() || name != m_hostStream->streamName())
                continue;
            if (code == kChange && data.contains(name))
                emit broadcastStatusChanged(1);
            else if (code == kDelete)
                emit broadcastStatusChanged(3);
            continue;
        }
        if (code == kClear || code == kSuccess) {
            // showStandby restarts the stand-by screen even when it is already up, so this guard
            // keeps a repeated clear from restarting it.
            if (m_hostPlayType != HOST_PLAY_ADV) {
                m_hostPlayType = HOST_PLAY_ADV;
                showStandby();
            }
        } else if (code == kChange) {
            if (!data.contains(name))
                continue;
            const auto stream = Stream::fromEntry(data, name, m_config->camStreamName());
            if (stream) {
                if (m_played.contains(stream->streamName()))
                    updateKnown(name, data);
                else
                    addToPanel(*stream);
            }
            // This test follows addToPanel on purpose: for a newly arrived host, m_hostStream
            // matches the name only once addToPanel has stored it.
            if (m_hostStream && name == m_hostStream->streamName())
                emit broadcastStatusChanged(1);
        } else if (code == kDelete && !name.isEmpty()) {
            // Noted beforehand, because deleteFromPanel resets m_hostStream and leaves nothing to
            // compare with.
            const bool wasHost = m_hostStream && name == m_hostStream->streamName();
            deleteFromPanel(name);
            if (wasHost)
                emit broadcastStatusChanged(3);
        }
    }
}

// A host stream sets HOST_PLAY_NONE, which steers addStreamToPanel into the branch that starts
// playback. A candidate arriving before the host is only remembered, and that same branch shows it
// once the host is playing.
void MainPanelState::addToPanel(const Stream &stream)
{
    if (stream.isHost()) {
        m_hostPlayType = HOST_PLAY_NONE;
        m_hostStream = stream;
        addStreamToPanel();
        if (isAudienceRole()) {
            openSharedObject(DOCUMENT_SHARE_SO);
            emit chatVisibilityChanged(m_config->allowPublicChats() && !m_config->chatBlocked);
            emit attendeeListVisibilityChanged(m_config->allowPublicAttendeeList());
        }
    } else {
        m_candidateStream = stream;
        if (m_hostStream)
            addStreamToPanel();
    }
}

QString MainPanelState::userNameOf(const QString &streamName) const
{
    // Viewers take names from the broadcast list, host and candidate from the ready list. A stream
    // without an entry gives an empty label.
    const QVariantMap &list = isAudienceRole() ? m_broadcastData : m_readyData;
    return list.value(streamName).toMap().value(QStringLiteral("userName")).toString();
}

// Performs the step that the play type calls for. HOST_PLAY_NONE needs m_hostStream to be set; it
// starts the host, moves to HOST_PLAY_STREAM and calls itself once for a waiting candidate. If
// candidate "b" comes first and host "a" second, both from other clients, "b" waits, then "a"
// plays, then "b", and m_played ends as a: true, b: false. HOST_PLAY_STREAM without a candidate
// does nothing.
void MainPanelState::addStreamToPanel()
{
    if (m_hostPlayType == HOST_PLAY_STREAM && m_candidateStream) {
        // The copy stays valid even if a slot run by the signals below resets m_candidateStream.
        const Stream c = *m_candidateStream;
        const QString label = userNameOf(c.streamName());
        if (c.streamName() == m_config->camStreamName() && !isAudienceRole()) {
            emit windowShowsOwnCamera(CandidateWindow, c, label);
        } else {
            m_played.insert(c.streamName(), false);
            emit windowPlays(CandidateWindow, c, label);
        }
        displayCandidate(true);
    } else if (m_hostPlayType == HOST_PLAY_NONE) {
        const QString adv = m_config->advStreamName;
        // Anything still playing under advStreamName is stopped first, because the host stream
        // takes over the same window.
        if (!adv.isEmpty() && m_played.contains(adv)) {
            m_played.remove(adv);
            emit windowStopped(HostWindow, adv, false);
        }
        setVideoState();
        emit standbyStop();
        const Stream h = *m_hostStream;
        m_played.insert(h.streamName(), true);
        emit windowPlays(HostWindow, h, userNameOf(h.streamName()) + HOST_SUFFIX);
        // Must precede the nested call, which would otherwise enter this branch again and recurse
        // without end.
        m_hostPlayType = HOST_PLAY_STREAM;
        if (m_candidateStream)
            addStreamToPanel();
    } else if (m_hostPlayType == HOST_PLAY_ADV) {
        showStandby();
    }
}

void MainPanelState::showStandby()
{
    m_viewState = QString(); // stand-by restarts even when already shown
    setViewState(STATE_STANDBY);
    emit standbyInit();
    // Opens the list through which a host can appear for this role; while it stays closed, no
    // change could bring the panel out of stand-by. A host in stand-by opens nothing.
    if (!m_readyOpen && isCandidateRole())
        openSharedObject(BROADCAST_READY_STREAMS_SO);
    else if (!m_broadcastOpen && isAudienceRole())
        openSharedObject(BROADCAST_STREAMS_SO);
}

void MainPanelState::displayCandidate(bool shown)
{
    m_candidateDisplayed = shown;
    emit candidateDisplayed(shown, isHostRole());
}

// Tells three cases apart: the host's stream by its true flag in m_played, a candidate played from
// the server by its false flag, and the candidate's own camera, which has no entry there, by its
// configured name. The iterator is not used after an entry is removed, since removal invalidates
// it.
void MainPanelState::deleteFromPanel(const QString &name)
{
    const auto found = m_played.constFind(name);
    if (found != m_played.constEnd() && found.value()) {
        m_hostStream.reset();
        m_played.remove(name);
        emit windowStopped(HostWindow, name, false);
        // A candidate played from the server stops together with the host, so its name has to be
        // read before m_candidateStream is reset at the end.
        if (m_candidateStream && m_played.contains(m_candidateStream->streamName())) {
            const QString c = m_candidateStream->streamName();
            m_played.remove(c);
            emit windowStopped(CandidateWindow, c, false);
            displayCandidate(false);
        }
        // A viewer who loses the host loses his document too, so that a
        // later resume cannot bring back a stale one.
        if (!isHostRole() && (m_viewState == STATE_DOCUMENT || m_document.hasDocKey()))
            docShareStopHandler();
        // Stand-by has to come after docShareStopHandler, which sets the view state to normal; in
        // the reverse order the panel would end up normal instead of in stand-by.
        m_hostPlayType = HOST_PLAY_ADV;
        showStandby();
        // Closing the document object also clears its open flag, and that is what lets addToPanel
        // request it again when a host returns.
        if (isAudienceRole()) {
            closeSharedDocument();
            emit chatVisibilityChanged(false);
        }
    } else if (found != m_played.constEnd()) {
        m_played.remove(name);
        emit windowStopped(CandidateWindow, name, false);
        displayCandidate(false);
    } else if (name == m_config->camStreamName() && isCandidateRole()) {
        // No played stream belongs to the own camera, so the name is empty and the window is told
        // to detach the camera instead.
        emit windowStopped(CandidateWindow, QString(), true);
        displayCandidate(false);
    }
    m_candidateStream.reset();
}

void MainPanelState::onSharedDocumentChanged(const QVariantMap &data, const QVariantList &changes)
{
    m_document.setData(data);
    for (const QVariant &element : changes) {
        const QVariantMap e = element.toMap();
        const QString name = nameOf(e);
        if (name.isEmpty())
            continue;
        const QString code = codeOf(e);
        if (code == kChange) {
            if (!data.contains(name))
                continue;
            const QVariantMap record = data.value(name).toMap();
            // A record with nothing to show changes nothing, docKey included.
            if (!SharedDocumentState::isShowable(record))
                continue;
            // The host only records the key below, because its own view of a document is raised by
            // displayDocumentHostView.
            if (!isHostRole())
                loadNewDocument(record);
            // Recorded even if loadNewDocument showed nothing for want of a host stream, so that
            // swipeDocument can still bring the document up once the view is normal.
            m_document.setDocKey(name);
        } else if (code == kDelete) {
            if (!isHostRole())
                docShareStopHandler();
        }
    }
}

void MainPanelState::loadNewDocument(const QVariantMap &record)
{
    if (!m_hostStream || record.isEmpty())
        return;
    // If a document is already on screen the state does not change and emits nothing, yet
    // documentShown still goes out and delivers the new record.
    setViewState(STATE_DOCUMENT);
    emit documentShown(record);
}

void MainPanelState::displayDocumentHostView(const QStringList &urls, const QString &type)
{
    bool any = false;
    for (const QString &u : urls)
        any = any || !u.isEmpty();
    if (!any)
        return;
    setViewState(STATE_DOCUMENT);
    emit documentHostViewRequested(urls, type);
    // An image leaves the key unchanged here; onSharedDocumentChanged sets it, for the host too,
    // when a showable record arrives.
    if (type != QLatin1String("image"))
        m_document.setDocKey(urls.first());
}

// Ends a document for good: the position is not kept and the key is forgotten, so swipeDocument
// has nothing to bring back. Hiding, by contrast, keeps both.
void MainPanelState::docShareStopHandler()
{
    emit documentStopped(false);
    m_document.forgetDocKey();
    setVideoState();
}

void MainPanelState::dropStreamName(const QString &name)
{
    if (!isHostRole() || name.isEmpty())
        return;
    // Only calls are requested here, and the panel's own streams stay as they are until the ready
    // list reports a change. With "b" as candidate, dropping "c" requests the removal of "b" and
    // then the addition of "c", while dropping "b" again requests nothing.
    if (!m_candidateStream) {
        emit callRequested(AppConstants::ADD_CANDIDATE_READY_BROADCAST, {name});
    } else if (m_candidateStream->streamName() != name) {
        emit callRequested(AppConstants::REMOVE_CANDIDATE_READY_BROADCAST, {m_candidateStream->streamName()});
        emit callRequested(AppConstants::ADD_CANDIDATE_READY_BROADCAST, {name});
    }
}

bool MainPanelState::canDragCandidate() const
{
    return m_candidateDisplayed && isHostRole() && m_candidateStream.has_value();
}

void MainPanelState::enableDisableBullEyes(bool show)
{
    emit bullsEyeShown(m_candidateDisplayed ? CandidateWindow : HostWindow, show);
}

// An empty text stands for an unknown position, and both callers then emit nothing.
QString MainPanelState::rotationFor(const QString &position)
{
    if (position == kFront)
        return QStringLiteral("-90");
    if (position == kBack)
        return QStringLiteral("90");
    return QString();
}

void MainPanelState::rotateHostVideo(const QString &position)
{
    const QString angle = rotationFor(position);
    if (!angle.isEmpty())
        emit windowRotated(HostWindow, angle.toInt());
}

void MainPanelState::rotateCandidateVideo(const QString &position)
{
    const QString angle = rotationFor(position);
    if (m_candidateDisplayed && !angle.isEmpty())
        emit windowRotated(CandidateWindow, angle.toInt());
}

void MainPanelState::changeMuteButton(bool muted)
{
    if (candidateShowsOwnStream() && m_candidateDisplayed)
        emit windowMuteButton(CandidateWindow, muted);
}

// A global change is stored even for a blocked viewer but does not reach the chat; a change that
// is not global skips both the storing and the block. Nothing is shown during HOST_PLAY_ADV, and
// for a viewer addToPanel applies the stored permission when the host appears.
void MainPanelState::changeAudienceChat(bool allowed, bool global)
{
    if (global) {
        m_config->setAllowPublicChats(allowed);
        if (m_config->chatBlocked)
            return;
    }
    if (m_hostPlayType != HOST_PLAY_ADV)
        emit chatVisibilityChanged(allowed);
}

void MainPanelState::changeAttendeeListStatus(bool allowed)
{
    // Stored in every case, so a change made during HOST_PLAY_ADV takes effect for a viewer when
    // addToPanel next runs for a host.
    m_config->setAllowPublicAttendeeList(allowed);
    if (m_hostPlayType != HOST_PLAY_ADV)
        emit attendeeListVisibilityChanged(allowed);
}

// Membership in m_played picks out streams that come from the server, so an own camera gets no
// suspend signal. Neither m_played nor the view state is altered, which is how activateApp knows
// what to resume.
void MainPanelState::deactivateApp()
{
    if (m_hostStream && m_played.contains(m_hostStream->streamName()))
        emit streamSuspended(HostWindow, m_hostStream->streamName());
    if (m_candidateStream && m_played.contains(m_candidateStream->streamName()))
        emit streamSuspended(CandidateWindow, m_candidateStream->streamName());
    if (m_viewState == STATE_DOCUMENT)
        emit documentStopped(true);
}

void MainPanelState::activateApp()
{
    if (m_hostStream && m_played.contains(m_hostStream->streamName()))
        emit streamResumed(HostWindow, m_hostStream->streamName());
    if (m_candidateStream && m_played.contains(m_candidateStream->streamName()))
        emit streamResumed(CandidateWindow, m_candidateStream->streamName());
    // A viewer's or candidate's record is read again from the stored data, so changes that came in
    // meanwhile are included. The view state is still document, so only documentShown goes out.
    if (m_viewState == STATE_DOCUMENT && m_document.hasDocKey() && !isHostRole() && m_document.isOpen()) {
        const QVariantMap record = m_document.record(m_document.docKey());
        if (SharedDocumentState::isShowable(record))
            loadNewDocument(record);
    }
}

void MainPanelState::swipeDocument(bool hide)
{
    if (hide) {
        if (m_viewState != STATE_DOCUMENT)
            return;
        // The key is kept while the document is hidden, and the opposite swipe depends on it. That
        // swipe works only from the normal state, so in stand-by it does nothing.
        setViewState(STATE_NORMAL);
        emit documentStopped(true);
        return;
    }
    if (!m_document.hasDocKey() || m_viewState != STATE_NORMAL)
        return;
    setViewState(STATE_DOCUMENT);
    showDocumentAgain();
}

// Leaves the view state at document, unlike a hiding swipe, because frontDocShare checks it to
// decide whether to show the document again.
void MainPanelState::backgroundDocShare()
{
    if (m_viewState == STATE_DOCUMENT)
        emit documentStopped(true);
}

void MainPanelState::frontDocShare()
{
    if (m_viewState == STATE_DOCUMENT)
        showDocumentAgain();
}

void MainPanelState::showDocumentAgain()
{
    // The host carries on with its own document, while the other roles get the stored record for
    // the current key; an empty record emits nothing.
    if (isHostRole()) {
        emit documentContinued();
        return;
    }
    const QVariantMap record = m_document.record(m_document.docKey());
    if (!record.isEmpty())
        emit documentShown(record);
}
