/*
 * Dispatches socket readiness from an epoll set to the client registered for each descriptor. The
 * set's own descriptor wakes the Qt event loop, dispatch then calls the clients, and afterEvents
 * runs last.
 */
#include "core/SocketWatcher.h"

#include <sys/epoll.h>
#include <unistd.h>

namespace {
// Sockets beyond this many stay ready in the set, so the notifier fires again and they get a later
// turn.
constexpr int EventsPerTurn = 256;
}

SocketWatcher::SocketWatcher(QObject *parent) : QObject(parent), m_epoll(::epoll_create1(EPOLL_CLOEXEC))
{
    if (m_epoll < 0)
        return;
    m_notifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SocketWatcher::dispatch);
}

SocketWatcher::~SocketWatcher()
{
    // The notifier must go before the descriptor it watches is closed.
    delete m_notifier;
    if (m_epoll >= 0)
        ::close(m_epoll);
}

bool SocketWatcher::add(int fd, Client *client)
{
    if (m_epoll < 0 || fd < 0)
        return false;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &ev) != 0)
        return false;
    // The table is indexed by descriptor: adding 40 to an empty one makes 41 slots, the unused
    // ones null.
    if (size_t(fd) >= m_clients.size())
        m_clients.resize(size_t(fd) + 1, nullptr);
    m_clients[size_t(fd)] = client;
    return true;
}

void SocketWatcher::setWritableWanted(int fd, bool wanted)
{
    epoll_event ev{};
    ev.events = EPOLLIN | (wanted ? EPOLLOUT : 0u);
    ev.data.fd = fd;
    ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &ev);
}

void SocketWatcher::remove(int fd)
{
    // Removing twice, or a descriptor never added, does nothing.
    if (fd < 0 || size_t(fd) >= m_clients.size() || !m_clients[size_t(fd)])
        return;
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    m_clients[size_t(fd)] = nullptr;
}

void SocketWatcher::dispatch()
{
    epoll_event events[EventsPerTurn];
    // The zero timeout keeps the event loop from blocking; an error gives -1 and skips the loop.
    const int n = ::epoll_wait(m_epoll, events, EventsPerTurn, 0);
    for (int i = 0; i < n; ++i) {
        const int fd = events[i].data.fd;
        // A handler may have closed a socket whose event is later in the list.
        Client *c = size_t(fd) < m_clients.size() ? m_clients[size_t(fd)] : nullptr;
        if (!c)
            continue;
        const quint32 e = events[i].events;
        c->socketReady(e & (EPOLLIN | EPOLLHUP | EPOLLERR), e & EPOLLOUT);
    }
    if (afterEvents)
        afterEvents();
}
