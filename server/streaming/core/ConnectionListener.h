#pragma once

#include <QTcpServer>
#include <functional>

// Listens like QTcpServer but hands each accepted connection over as its bare
// descriptor, with no socket object or notifier made for it.
class ConnectionListener : public QTcpServer
{
public:
    explicit ConnectionListener(QObject *parent = nullptr) : QTcpServer(parent) {}

    std::function<void(int fd)> onAccepted;

protected:
    void incomingConnection(qintptr fd) override;
};
