#pragma once

#include <QJsonObject>
#include <QString>

struct HttpAnswer;

// The login API's answer to a sign-in or a log-in-as, judged by its final status.
struct SignInAnswer
{
    enum Outcome
    {
        // 200 or 202 with a JSON object: the login response.
        Accepted,
        // Any other status: its plain-text body is the message, else "Cannot login!".
        Refused,
        // No answer, or an accepted status whose body is no JSON object: "Cannot login!".
        Failed,
    };

    // Longest failure text of the login API that a message shows.
    static constexpr int FAILURE_TEXT_LIMIT = 300;
    // The login response is a few kilobytes with a long meeting list; far more is none.
    static constexpr qint64 MAX_ANSWER = 4 * 1024 * 1024;

    static bool accepts(int status) { return status == 200 || status == 202; }
    static SignInAnswer read(const HttpAnswer &answer);

    Outcome outcome = Failed;
    QJsonObject response;
    // The message for Refused and Failed.
    QString message;
};
