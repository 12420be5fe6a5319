#pragma once

#include <QString>

// One account of the account service.
struct AccountRecord
{
    qint64 id = 0;
    QString name;
    QString displayName;
    QString firstName;
    QString lastName;
    QString passwordHash;
    // The login answer names this streaming server, or "dummy" so that the app asks the load balancer.
    bool loadBalanced = false;
    bool administrator = false;
    int audienceLimit = 500;
};
