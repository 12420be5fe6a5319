/*
 * Turns the store's callback interface into blocking calls and runs one round trip of write, read
 * and delete. The helpers start one operation each and spin the event loop until its callback has
 * filled a Result. Which outcome counts as right depends on KERLO_KEYRING: a kept password, or an
 * error with no file left behind.
 */
#include <QtTest>

#include "platform/runtime/KeychainCredentialStore.h"

// Under a private session bus with an unlocked keyring (KERLO_KEYRING=1) the store keeps a password;
// without a reachable bus every operation fails with a message and nothing is kept in plain text.
class tst_Keychain : public QObject
{
    Q_OBJECT

private:
    // done separates a callback that never came from one that reported failure; ok is false in
    // both cases.
    struct Result
    {
        bool done = false, ok = false;
        QString value, error;
    };

    Result write(KeychainCredentialStore &s, const QString &key, const QString &v)
    {
        Result r;
        s.writePassword(key, v, [&](bool ok, const QString &e) { r = {true, ok, {}, e}; });
        // On failure the macro executes a bare return, which a function returning Result cannot
        // contain. The lambda absorbs it, so after a timeout r is still returned, with done false.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.done, 20000); }();
        return r;
    }
    Result read(KeychainCredentialStore &s, const QString &key)
    {
        Result r;
        s.readPassword(key, [&](bool ok, const QString &v, const QString &e) { r = {true, ok, v, e}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.done, 20000); }();
        return r;
    }
    Result remove(KeychainCredentialStore &s, const QString &key)
    {
        Result r;
        s.deletePassword(key, [&](bool ok, const QString &e) { r = {true, ok, {}, e}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.done, 20000); }();
        return r;
    }

private slots:
    void keyring()
    {
        const bool keyringExpected = qEnvironmentVariableIsSet("KERLO_KEYRING");
        QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
        // The process id in the service name keeps test runs that overlap from touching each
        // other's entries in a shared keyring.
        KeychainCredentialStore store("kerlo-broadcaster-test/" +
                                      QString::number(QCoreApplication::applicationPid()));
        KeychainCredentialStore other("kerlo-broadcaster-test-other/" +
                                      QString::number(QCoreApplication::applicationPid()));

        Result w = write(store, "bc_password", "s3cret pass");
        QVERIFY(w.done);
        if (!keyringExpected) {
            QVERIFY(!w.ok);
            QVERIFY(!w.error.isEmpty());
            const Result r = read(store, "bc_password");
            QVERIFY(!r.ok);
            QVERIFY(r.value.isEmpty());
            // No plain-text fallback: nothing was written anywhere below the configuration folder.
            QDirIterator it(home.path(), QDir::Files, QDirIterator::Subdirectories);
            QVERIFY(!it.hasNext());
            return;
        }
        QVERIFY2(w.ok, qPrintable(w.error));
        Result r = read(store, "bc_password");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.value, QString("s3cret pass"));
        // Another instance's service does not see it.
        r = read(other, "bc_password");
        // A missing entry is a success with an empty value, so ok alone does not tell whether a
        // password exists.
        QVERIFY(r.ok);
        QVERIFY(r.value.isEmpty());
        QVERIFY(remove(store, "bc_password").ok);
        r = read(store, "bc_password");
        QVERIFY(r.ok);
        QVERIFY(r.value.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_Keychain)
#include "tst_keychain.moc"
