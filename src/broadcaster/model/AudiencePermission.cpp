/*
 * Runs one permission change as a small state machine. start moves from Idle to Waiting and hands
 * the request two handlers; the success handler sets the configuration flag, sends the remote call
 * and returns to Idle. The failure handler ends in Failed, where start is refused until
 * acknowledgeFailure brings back Idle. The handlers work on captured copies and guarded pointers,
 * so they may run after this object is gone.
 */
#include "broadcaster/model/AudiencePermission.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/model/RemoteCaller.h"

AudiencePermission::AudiencePermission(Kind kind, BroadcasterConfig *configuration,
                                       std::shared_ptr<RemoteCaller> caller, Request request, QObject *parent)
    : QObject(parent), m_kind(kind), m_configuration(configuration), m_caller(std::move(caller)),
      m_request(std::move(request))
{
}

QString AudiencePermission::propertyName(Kind kind)
{
    return kind == PublicChat ? QStringLiteral("allowPublicChats")
                              : QStringLiteral("allowPublicAttendeeList");
}

QString AudiencePermission::remoteCall(Kind kind)
{
    return kind == PublicChat ? AppConstants::CHANGE_AUDIENCE_CHAT_STATUS
                              : AppConstants::CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS;
}

QString AudiencePermission::failureMessage(Kind kind)
{
    return kind == PublicChat ? QStringLiteral("Could not change audience chat status!")
                              : QStringLiteral("Could not change attendee list status!");
}

bool AudiencePermission::start(bool value)
{
    if (m_state != State::Idle || !m_request)
        return false;
    // Set before the request is made: a request that answers at once, inside the call, would
    // otherwise have its Idle or Failed overwritten by Waiting.
    setState(State::Waiting);
    // The success path runs even when the switch's owner is gone by then: the flag is still set
    // and the call still sent. Only the notifications need this object.
    const Kind kind = m_kind;
    QPointer<BroadcasterConfig> configuration = m_configuration;
    // The caller is fixed here, so setCaller during a wait affects only the next change.
    std::shared_ptr<RemoteCaller> caller = m_caller;
    QPointer<AudiencePermission> self(this);
    // Both handlers share this flag, so the first answer wins and a repeated or opposite one does
    // nothing.
    auto done = std::make_shared<bool>(false);
    m_request(
        propertyName(kind), value,
        [=]() {
            if (*done)
                return;
            *done = true;
            if (configuration) {
                if (kind == PublicChat)
                    configuration->setAllowPublicChats(value);
                else
                    configuration->setAllowPublicAttendeeList(value);
            }
            if (caller)
                caller->call(remoteCall(kind), {value});
            if (self) {
                // Idle comes before the signal, so a slot of succeeded can already start the next
                // change.
                self->setState(State::Idle);
                emit self->succeeded(value);
            }
        },
        [=](const QString &) {
            if (*done)
                return;
            *done = true;
            if (self) {
                self->setState(State::Failed);
                emit self->failed(failureMessage(kind));
            }
        });
    return true;
}

void AudiencePermission::acknowledgeFailure()
{
    // Acknowledging while Waiting changes nothing; otherwise a second request could start beside
    // the first.
    if (m_state == State::Failed)
        setState(State::Idle);
}

void AudiencePermission::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}
