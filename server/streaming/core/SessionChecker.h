#pragma once

#include "core/SessionInfo.h"

#include <QObject>
#include <functional>

// Asks who a session token belongs to. The answer always comes later from the
// event loop, never inside check(); no session means refuse.
class SessionChecker : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<SessionInfo>)>;

    using QObject::QObject;
    virtual void check(const QString &token, Done done) = 0;
};
