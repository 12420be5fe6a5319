#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <vector>

// Every connection's socket in one epoll set, whose own descriptor is the
// only one the event loop watches: no notifier per connection, and a turn
// costs what is ready, not what is open. Readiness is level-triggered: a
// handler may leave bytes for the next turn.
class SocketWatcher : public QObject
{
public:
    class Client
    {
    public:
        virtual ~Client() = default;
        // Readable also stands for a closed or failed connection (a read tells).
        virtual void socketReady(bool readable, bool writable) = 0;
    };

    explicit SocketWatcher(QObject *parent = nullptr);
    ~SocketWatcher() override;

    bool isValid() const { return m_epoll >= 0; }
    bool add(int fd, Client *client);
    void setWritableWanted(int fd, bool wanted);
    void remove(int fd);
    // After each turn's events (so a publisher's read reaches every player
    // in one write each).
    std::function<void()> afterEvents;

private:
    void dispatch();

    int m_epoll = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::vector<Client *> m_clients; // by descriptor
};
