#pragma once

#include <QString>

struct HttpAnswer;

// The load balancer's answer: the streaming server for a meeting.
struct LoadBalancerAnswer
{
    enum Outcome
    {
        // A 2xx answer whose JSON object names "BCSERVER".
        Server,
        // A 2xx answer with an empty body: nothing happens.
        Empty,
        // No answer, a status outside 2xx, or a body that names no server.
        Fault,
    };

    static constexpr qint64 MAX_ANSWER = 64 * 1024;

    static LoadBalancerAnswer read(const HttpAnswer &answer);

    Outcome outcome = Fault;
    QString server;
};
