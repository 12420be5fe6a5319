#pragma once

#include "broadcaster/component/MobilePopUp.h"

#include <QList>
#include <QObject>

// The message pop-ups under root that are open and not on their way out.
inline QList<MobilePopUp *> openAlerts(const QObject &root)
{
    QList<MobilePopUp *> open;
    for (MobilePopUp *popUp : root.findChildren<MobilePopUp *>())
        if (popUp->isOpen() && !popUp->isClosing())
            open << popUp;
    return open;
}
