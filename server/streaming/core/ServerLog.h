#pragma once

#include <QString>

// One line per connection, refusal and disconnect on standard error. Texts
// that came from peers are cleaned of control characters first; tokens and
// the secret are never handed to it.
class ServerLog
{
public:
    static void line(const QString &text);
    static QString clean(const QString &peerText, int max = 80);
    static void setEnabled(bool on);
};
