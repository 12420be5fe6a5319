#pragma once

#include <QHostAddress>
#include <QList>
#include <QRandomGenerator>
#include <QTcpServer>

#include <memory>
#include <vector>

// Loopback ports for servers that must be told their port before they start.
// They come from below the kernel's ephemeral range, so no client socket of a test
// running in parallel can be holding one, and they are distinct from each other.
inline QList<quint16> reserveTestPorts(int count)
{
    QList<quint16> ports;
    std::vector<std::unique_ptr<QTcpServer>> held;
    for (int attempt = 0; ports.size() < count && attempt < 2000; ++attempt) {
        const quint16 port = quint16(20000 + QRandomGenerator::global()->bounded(12000));
        if (ports.contains(port))
            continue;
        auto probe = std::make_unique<QTcpServer>();
        if (!probe->listen(QHostAddress::LocalHost, port))
            continue;
        ports << port;
        held.push_back(std::move(probe));
    }
    return ports;
}

inline quint16 reserveTestPort()
{
    const QList<quint16> ports = reserveTestPorts(1);
    return ports.isEmpty() ? 0 : ports.first();
}
