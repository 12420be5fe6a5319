/*
 * Links a user's flip of a switch to a permission request and carries the outcome back through two
 * callbacks, one that enables or disables the switch and one that turns it back. Control runs from
 * flipped() to the permission's start(), then returns by the succeeded or failed signal. Success
 * enables the switch at once, while a failure waits until the message pop-up has closed.
 */
#include "broadcaster/component/AudiencePermissionControl.h"

#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/TabHeader.h"
#include "broadcaster/event/ToggleSwitchEvent.h"
#include "broadcaster/model/RemoteCaller.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpEvent.h"

#include <QWidget>

AudiencePermission::Request AudiencePermissionControl::defaultRequest()
{
    return [](const QString &name, bool value, std::function<void()> ok,
              std::function<void(const QString &)> fail) {
        AppUtil::updateBooleanPropertyRemotely(name, value, std::move(ok), std::move(fail));
    };
}

AudiencePermissionControl::AudiencePermissionControl(AudiencePermission::Kind kind, QWidget *owner,
                                                     ClientContext *context,
                                                     std::function<void(bool)> setSwitchEnabled,
                                                     std::function<void()> rollBack)
    : QObject(owner), m_owner(owner), m_setSwitchEnabled(std::move(setSwitchEnabled)),
      m_rollBack(std::move(rollBack))
{
    ClientContext *ctx = context ? context : ClientContext::application();
    m_permission =
        new AudiencePermission(kind, ctx->configuration(),
                               std::shared_ptr<RemoteCaller>(RemoteCaller::forConnection(ctx->connection())),
                               defaultRequest(), this);
    connect(m_permission, &AudiencePermission::succeeded, this, [this]() { m_setSwitchEnabled(true); });
    connect(m_permission, &AudiencePermission::failed, this, &AudiencePermissionControl::onFailed);
}

AudiencePermissionControl *AudiencePermissionControl::forTabHeader(AudiencePermission::Kind kind,
                                                                   TabHeader *header, QWidget *owner,
                                                                   ClientContext *context)
{
    // Both callbacks live as long as the control, which belongs to owner and not to the header, so
    // they check that the header still exists.
    QPointer<TabHeader> guarded(header);
    auto *change = new AudiencePermissionControl(
        kind, owner, context,
        [guarded](bool enabled) {
            if (guarded)
                guarded->enableSwitchControl(enabled);
        },
        [guarded]() {
            if (guarded)
                guarded->rollBackControl();
        });
    EventDispatcher::addEventListener(
        header, ToggleSwitchEvent::TOGGLE_SWITCH,
        [change](UiEvent &e) {
            change->flipped(static_cast<ToggleSwitchEvent &>(e).code() ==
                            ToggleSwitchEvent::TOGGLE_SWITCH_ON);
        },
        0, change);
    return change;
}

void AudiencePermissionControl::flipped(bool value)
{
    // The switch is disabled only when start() accepts the value; on false no request of this flip
    // is under way to enable it again.
    if (m_permission->start(value))
        m_setSwitchEnabled(false);
}

void AudiencePermissionControl::onFailed(const QString &message)
{
    if (!m_owner)
        return;
    auto *popUp = new MobilePopUp;
    m_popUp = popUp;
    popUp->setMessage(message);
    AppUtil::centerMobilePopup(popUp, m_owner->window());
    EventDispatcher::addEventListener(
        popUp, PopUpEvent::CLOSE,
        [this, popUp](UiEvent &) {
            // Dropping the listeners first keeps a second CLOSE from turning the switch back
            // twice. The pop-up is still delivering this event, so its deletion is left to the
            // event loop.
            EventDispatcher::removeAllEventListeners(popUp);
            popUp->deleteLater();
            // The switch turns back before the failure is acknowledged, so a flip reported by the
            // rollback meets start() with the failure still pending.
            m_rollBack();
            m_setSwitchEnabled(true);
            m_permission->acknowledgeFailure();
        },
        0, this);
    popUp->open(m_owner, true);
}
