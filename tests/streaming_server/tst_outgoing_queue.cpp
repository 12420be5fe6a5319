/*
 * Every case runs on a fresh loopback pair that init() connects and cleanup() tears down. The
 * server end is a ConnectionSocket that the case's own OutgoingQueue writes to, and the other end
 * is a plain QTcpSocket. Both live in one thread, so readAtLeast() turns the event loop while it
 * collects what the peer received.
 */
#include "core/ConnectionListener.h"
#include "core/ConnectionSocket.h"
#include "core/OutgoingFlusher.h"
#include "core/OutgoingQueue.h"
#include "core/SocketWatcher.h"

#include <QTcpSocket>
#include <QTest>
#include <memory>

// The queue over a real loopback connection: what the peer reads is exactly
// what was pushed, in order, whether the kernel takes it all at the flush or
// the rest waits until the socket turns writable.
class TestOutgoingQueue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void gathersUntilTheFlush();
    void pushOutsideAReadLeavesOnTheNextTurn();
    void keepsOrderWhenTheKernelIsFull();
    void refusesPastTheBound();

private:
    QByteArray readAtLeast(qint64 n);

    ConnectionListener m_listener;
    // Declared before m_ours, which is given its address: members are destroyed in reverse order,
    // so the watcher outlives the socket.
    SocketWatcher m_watcher;
    std::unique_ptr<ConnectionSocket> m_ours;
    std::unique_ptr<QTcpSocket> m_peer;
};

void TestOutgoingQueue::init()
{
    int fd = -1;
    m_listener.onAccepted = [&fd](int accepted) { fd = accepted; };
    QVERIFY(m_listener.listen(QHostAddress::LocalHost, 0));
    m_peer = std::make_unique<QTcpSocket>();
    m_peer->connectToHost(QHostAddress::LocalHost, m_listener.serverPort());
    QVERIFY(m_peer->waitForConnected(5000));
    // The peer can count as connected before the listener has accepted, so the loop must turn
    // until the callback replaces the -1.
    QVERIFY(QTest::qWaitFor([&] { return fd >= 0; }, 5000));
    m_ours = std::make_unique<ConnectionSocket>(fd, &m_watcher);
    QVERIFY(m_ours->isOpen());
}

void TestOutgoingQueue::cleanup()
{
    m_ours.reset();
    m_peer.reset();
    m_listener.close();
}

// Returns early with fewer than n bytes after ten seconds, and may return more than n, so callers
// compare the whole result.
QByteArray TestOutgoingQueue::readAtLeast(qint64 n)
{
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < n && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        got += m_peer->readAll();
    }
    return got;
}

// Size must be at least 1, as the first byte is overwritten with the low 8 bits of i. Indices 0
// and 256 share that byte but differ in the fill, 'a' against 'w'.
QByteArray pattern(int i, int size)
{
    QByteArray b(size, char('a' + i % 26));
    b[0] = char(i);
    return b;
}

void TestOutgoingQueue::gathersUntilTheFlush()
{
    OutgoingFlusher flusher;
    OutgoingQueue q(m_ours.get(), 1 << 20, &flusher);
    QByteArray all;
    for (int i = 0; i < 5; ++i) {
        QVERIFY(q.push(pattern(i, 100 + i)));
        all += pattern(i, 100 + i);
    }
    QCOMPARE(q.queuedBytes(), qint64(all.size()));
    // This wait serves only the peer's socket and turns no event loop, so silence shows that
    // push() itself sent nothing.
    QVERIFY(!m_peer->waitForReadyRead(50));
    flusher.flushAll();
    QCOMPARE(q.queuedBytes(), qint64(0));
    QCOMPARE(readAtLeast(all.size()), all);
}

void TestOutgoingQueue::pushOutsideAReadLeavesOnTheNextTurn()
{
    OutgoingFlusher flusher;
    OutgoingQueue q(m_ours.get(), 1 << 20, &flusher);
    // No flushAll() here: the bytes have to leave while readAtLeast() turns the loop.
    QVERIFY(q.push("ping"));
    QCOMPARE(readAtLeast(4), QByteArray("ping"));
}

void TestOutgoingQueue::keepsOrderWhenTheKernelIsFull()
{
    m_peer->setReadBufferSize(4096);
    OutgoingFlusher flusher;
    // The three rounds add up to 14,880,150 bytes, well under this bound, so no push may be
    // refused.
    OutgoingQueue q(m_ours.get(), 64 << 20, &flusher);
    QByteArray all;
    // Several rounds, each more than loopback's buffers take while the peer
    // does not read: later rounds find bytes still waiting in the queue.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            const QByteArray b = pattern(round * 300 + i, 16 * 1024 + i);
            QVERIFY(q.push(b));
            all += b;
        }
        flusher.flushAll();
    }
    QVERIFY(q.queuedBytes() > 0);
    // Zero lifts the limit, so the peer drains the kernel and the queue can empty.
    m_peer->setReadBufferSize(0);
    const QByteArray got = readAtLeast(all.size());
    QCOMPARE(got.size(), all.size());
    QVERIFY(got == all);
    QCOMPARE(q.queuedBytes(), qint64(0));
}

void TestOutgoingQueue::refusesPastTheBound()
{
    OutgoingFlusher flusher;
    OutgoingQueue q(m_ours.get(), 1000, &flusher);
    QVERIFY(q.push(QByteArray(600, 'x')));
    QVERIFY(!q.push(QByteArray(600, 'y')));
    QVERIFY(q.hasOverflowed());
    // One byte would fit beside the 600 held, yet it is refused: an overflow is final. The 600
    // accepted earlier still go out.
    QVERIFY(!q.push("z"));
    flusher.flushAll();
    QCOMPARE(readAtLeast(600), QByteArray(600, 'x'));
}

QTEST_GUILESS_MAIN(TestOutgoingQueue)
#include "tst_outgoing_queue.moc"
