/*
 * Runs either side of the handshake as a state machine that does no I/O itself: received bytes
 * gather in m_buffer until a whole packet is there, and the bytes to send are returned. A client
 * calls start() and then feed(); a server begins in WaitPeerHello, so feed() alone drives it. Both
 * go through WaitPeerHello and WaitPeerEcho to Done, while Failed is final.
 */
#include "platform/rtmp/RtmpHandshake.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtEndian>

RtmpHandshake::RtmpHandshake(Role role) : m_role(role)
{
    if (m_role == Role::Server)
        m_state = State::WaitPeerHello;
}

QByteArray RtmpHandshake::makeHello() const
{
    // Time, four zero bytes (the plain scheme), then random filler.
    QByteArray hello(PacketSize, Qt::Uninitialized);
    // The mask keeps 31 bits of the millisecond clock, so the value wraps about every 24.8 days.
    qToBigEndian(quint32(QDateTime::currentMSecsSinceEpoch() & 0x7FFFFFFF), hello.data());
    qToBigEndian(quint32(0), hello.data() + 4);
    auto *words = reinterpret_cast<quint32 *>(hello.data() + 8);
    // (1536 - 8) / 4 = 382 words, which fill the packet exactly.
    QRandomGenerator::global()->fillRange(words, (PacketSize - 8) / 4);
    return hello;
}

QByteArray RtmpHandshake::start()
{
    if (m_role != Role::Client || m_state != State::Start)
        return {};
    m_ownHello = makeHello();
    m_state = State::WaitPeerHello;
    return char(3) + m_ownHello;
}

QByteArray RtmpHandshake::feed(const QByteArray &bytes)
{
    if (m_state == State::Failed || m_state == State::Start)
        return {};
    // Bytes fed after Done are still gathered here and wait for takeRemainder().
    m_buffer.append(bytes);
    QByteArray reply;
    if (m_state == State::WaitPeerHello) {
        if (m_buffer.isEmpty())
            return {};
        const quint8 version = quint8(m_buffer[0]);
        // The version is judged from the first byte alone, so a wrong peer fails without waiting
        // for all 1537 bytes.
        if (version != 3) {
            m_state = State::Failed;
            m_error = QStringLiteral("unsupported RTMP version %1").arg(version);
            m_buffer.clear();
            return {};
        }
        if (m_buffer.size() < 1 + PacketSize)
            return {};
        const QByteArray peerHello = m_buffer.mid(1, PacketSize);
        m_buffer.remove(0, 1 + PacketSize);
        if (m_role == Role::Server) {
            m_ownHello = makeHello();
            reply = char(3) + m_ownHello + peerHello;
        } else {
            reply = peerHello;
        }
        m_state = State::WaitPeerEcho;
    }
    // Deliberately not an else: one call may bring hello and echo together. A client that gets 1 +
    // 1536 + 1536 = 3073 bytes at once reaches Done here and still returns its reply.
    if (m_state == State::WaitPeerEcho && m_buffer.size() >= PacketSize) {
        // Peers differ in what they echo; the plain scheme leaves nothing to verify.
        m_buffer.remove(0, PacketSize);
        m_state = State::Done;
    }
    return reply;
}

QByteArray RtmpHandshake::takeRemainder()
{
    if (m_state != State::Done)
        return {};
    QByteArray rest = m_buffer;
    m_buffer.clear();
    return rest;
}
