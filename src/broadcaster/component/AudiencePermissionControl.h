#pragma once

#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/model/AudiencePermission.h"

#include <QObject>
#include <QPointer>

#include <functional>

class ClientContext;
class TabHeader;

class QWidget;

// Runs one audience permission change for the switch that the user flipped: the switch is
// disabled until the request ends; a failure opens the message pop-up over the switch's holder,
// and when that closes the switch is turned back (starting nothing) and enabled again.
class AudiencePermissionControl : public QObject
{
    Q_OBJECT
public:
    // setSwitchEnabled and rollBack act on the switch; owner holds it and owns the pop-up.
    AudiencePermissionControl(AudiencePermission::Kind kind, QWidget *owner, ClientContext *context,
                              std::function<void(bool)> setSwitchEnabled, std::function<void()> rollBack);

    // The change run by a tablet tab's header: its "toggleSwitch" flips start it, its switch is
    // disabled meanwhile and rolled back after a failure. owner is the tab holding the header.
    static AudiencePermissionControl *forTabHeader(AudiencePermission::Kind kind, TabHeader *header,
                                                   QWidget *owner, ClientContext *context);

    // The user flipped the switch to value.
    void flipped(bool value);

    AudiencePermission *permission() const { return m_permission; }
    MobilePopUp *failurePopUp() const { return m_popUp; }

    // The property update the app makes; tests may put another in its place.
    static AudiencePermission::Request defaultRequest();

private:
    void onFailed(const QString &message);

    QPointer<QWidget> m_owner;
    AudiencePermission *m_permission;
    std::function<void(bool)> m_setSwitchEnabled;
    std::function<void()> m_rollBack;
    QPointer<MobilePopUp> m_popUp;
};
