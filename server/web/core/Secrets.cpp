/*
 * Draws random text from libsodium's generator, keeps passwords as Argon2id strings and reduces
 * tokens to generic hashes. Each function is static and the only state they share is libsodium's
 * own, so initialization has to succeed before the others run. A password hash carries its own
 * salt and cost settings, which is why a check needs nothing besides that string and the password
 * typed.
 */
#include "web/core/Secrets.h"

#include <sodium.h>

bool Secrets::initialize()
{
    // libsodium returns 1 when it was already started and -1 on failure, so a repeated call still
    // succeeds.
    return sodium_init() >= 0;
}

QString Secrets::randomDigits(int digits)
{
    QString out;
    out.reserve(digits);
    // randombytes_uniform draws without the bias that a plain remainder would give the lower
    // digits.
    for (int i = 0; i < digits; ++i)
        out.append(QChar('0' + int(randombytes_uniform(10))));
    return out;
}

QString Secrets::randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    randombytes_buf(raw.data(), size_t(raw.size()));
    const QString hex = QString::fromLatin1(raw.toHex());
    sodium_memzero(raw.data(), size_t(raw.size()));
    return hex;
}

QString Secrets::randomPassword(int length)
{
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // The minus one leaves out the closing NUL, so 57 characters can be drawn.
    const quint32 n = quint32(sizeof(alphabet) - 1);
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i)
        out.append(QChar(alphabet[randombytes_uniform(n)]));
    return out;
}

QString Secrets::hashPassword(const QString &password)
{
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool Secrets::verifyPassword(const QString &hash, const QString &password)
{
    const QByteArray h = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    // A stored hash must fit libsodium's fixed buffer with its NUL; an empty one, as a failed
    // hashing returns, matches no password.
    if (h.isEmpty() || h.size() >= int(crypto_pwhash_STRBYTES))
        return false;
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

void Secrets::verifyAgainstDummy(const QString &password)
{
    // Made once, on first use, with the same cost limits as real hashes.
    static const QString dummy = hashPassword(randomHex(16));
    verifyPassword(dummy, password);
}

QString Secrets::tokenHash(const QString &token)
{
    const QByteArray in = token.toUtf8();
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char *>(in.constData()),
                       quint64(in.size()), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(out), sizeof out).toHex());
}

bool Secrets::constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    // Comparing fixed-size digests keeps the length of the expected value out of the timing too.
    unsigned char da[crypto_generichash_BYTES];
    unsigned char db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char *>(a.constData()),
                       quint64(a.size()), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char *>(b.constData()),
                       quint64(b.size()), nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}
