#pragma once

#include <QString>
#include <QVariantList>
#include <QVector>

// A live loop on one RTMP server: one client publishes the synthetic camera
// with capture stamps, others play the stream; measures the delay from the
// capture stamp to the decoded picture, and the process's resident memory.
class LiveBench
{
public:
    struct Result
    {
        QVector<double> latenciesMs;
        double p50 = 0;
        double p95 = 0;
        double residentMb = 0;
        int framesDecoded = 0;
        QString error;
    };
    // players: how many clients play the stream (each on its own connection).
    static Result run(const QString &baseUrl, const QString &streamName, int players, int seconds,
                      const QVariantList &publisherArgs = {}, const QVariantList &playerArgs = {});
    static double residentMb();
};
