#pragma once

#include <QByteArray>
#include <QString>

// Random tokens, password hashes and constant-time comparison, all through libsodium.
class Secrets
{
public:
    // False when libsodium cannot start; nothing here may be used then.
    static bool initialize();

    // A text of `digits` random decimal digits (broadcast tokens are 96 long).
    static QString randomDigits(int digits);
    // A hex text of `bytes` random bytes (login tokens, session secrets).
    static QString randomHex(int bytes);
    // A password a person can type: letters and digits only.
    static QString randomPassword(int length);

    // Argon2id hash with interactive limits; empty on failure.
    static QString hashPassword(const QString &password);
    static bool verifyPassword(const QString &hash, const QString &password);
    // Spends the time of one verification, so that unknown names answer as slowly as wrong passwords.
    static void verifyAgainstDummy(const QString &password);

    // An unkeyed hash of a login token for storage; lookups compare hashes only.
    static QString tokenHash(const QString &token);

    static bool constantTimeEquals(const QByteArray &a, const QByteArray &b);
};
