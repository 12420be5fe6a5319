#pragma once

#include <QObject>
#include <QVector>

#include <deque>

// One played stream's sound waiting for the audio output, which mixes every
// channel alive. Registers itself with the output for its lifetime.
class AudioChannel : public QObject
{
    Q_OBJECT
public:
    explicit AudioChannel(QObject *parent = nullptr);
    ~AudioChannel() override;

    void push(const QVector<qint16> &samples);
    // Adds up to n queued samples into mix (silence where the queue runs dry).
    void mixInto(QVector<int> &mix, int n);
    int queued() const { return int(m_queue.size()); }
    void clear() { m_queue.clear(); }

private:
    std::deque<qint16> m_queue;
};
