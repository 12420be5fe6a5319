/*
 * Gives the descriptor to onAccepted, or closes it without one.
 */
#include "core/ConnectionListener.h"

#include <unistd.h>

void ConnectionListener::incomingConnection(qintptr fd)
{
    if (onAccepted)
        onAccepted(int(fd));
    else
        ::close(int(fd));
}
