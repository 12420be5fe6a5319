#pragma once

#include <QByteArray>
#include <QString>

// The plain (version 3) handshake, either side. Feed it what arrives and send
// what it returns; once done(), bytes that came after the handshake are in
// takeRemainder().
class RtmpHandshake
{
public:
    enum class Role
    {
        Client,
        Server
    };
    static constexpr int PacketSize = 1536;

    explicit RtmpHandshake(Role role);

    // The client's opening bytes (C0 and C1); empty for the server.
    QByteArray start();
    // Bytes to send in answer; empty when nothing is due.
    QByteArray feed(const QByteArray &bytes);

    bool isDone() const { return m_state == State::Done; }
    bool hasFailed() const { return m_state == State::Failed; }
    QString errorString() const { return m_error; }
    QByteArray takeRemainder();

private:
    enum class State
    {
        Start,
        WaitPeerHello,
        WaitPeerEcho,
        Done,
        Failed
    };
    QByteArray makeHello() const;

    Role m_role;
    State m_state = State::Start;
    QByteArray m_buffer;
    QByteArray m_ownHello;
    QString m_error;
};
