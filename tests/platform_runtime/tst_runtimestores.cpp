/*
 * Checks the settings, the local key-value store and the in-memory credential store, each in one
 * test function. AppSettings and the folder of LocalStore are static state shared by the whole
 * process, so the tests put them back when they are done. The credential store answers through
 * callbacks, so its test waits in the event loop after each request before it looks at the result.
 */
#include <QtTest>

#include "platform/runtime/AppSettings.h"
#include "platform/runtime/LocalStore.h"
#include "platform/runtime/MemoryCredentialStore.h"

class tst_RuntimeStores : public QObject
{
    Q_OBJECT

private slots:
    void settingsFileOverDefaults()
    {
        AppSettings::resetForTest();
        QTemporaryDir dir;
        const QString path = dir.filePath("s.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[endpoints]\nvoUrl=http://127.0.0.1:8080/\nlist=a,b\n[secrets]\nsessionSecret=s3cr3t\n");
        // Closing flushes the buffered text; loadFile opens the file by its path and would
        // otherwise find it incomplete.
        f.close();

        QVERIFY(AppSettings::loadFile(path));
        QCOMPARE(AppSettings::value("endpoints/voUrl", "built-in").toString(),
                 QString("http://127.0.0.1:8080/"));
        // Qt's own INI reader splits an unquoted value at commas, yet the value must come back
        // here as one text.
        QCOMPARE(AppSettings::value("endpoints/list").toString(), QString("a,b"));
        QCOMPARE(AppSettings::value("endpoints/other", "built-in").toString(), QString("built-in"));
        QVERIFY(AppSettings::contains("secrets/sessionSecret"));

        AppSettings::setForTest("endpoints/voUrl", "http://test/");
        // A value set for the test wins over the one loaded from the file.
        QCOMPARE(AppSettings::value("endpoints/voUrl").toString(), QString("http://test/"));

        // A missing file is an error and keeps nothing of the earlier one.
        QString error;
        QVERIFY(!AppSettings::loadFile(dir.filePath("missing.ini"), &error));
        QVERIFY(error.contains("missing.ini"));
        QVERIFY(!AppSettings::contains("secrets/sessionSecret"));

        AppSettings::resetForTest();
        // The reset also drops the value set for the test, so the caller's default shows again.
        QCOMPARE(AppSettings::value("endpoints/voUrl", "built-in").toString(), QString("built-in"));
    }

    void localStorePersists()
    {
        QTemporaryDir dir;
        LocalStore::setFolderForTest(dir.filePath("instance-a"));
        {
            LocalStore store;
            // Nothing has been saved in this folder yet: that counts as loaded and empty, not as
            // an error.
            QVERIFY(store.isLoaded());
            QVERIFY(!store.contains("firstTime"));
            store.setValue("firstTime", "false");
            store.setValue("bc_userName", "host");
            QVERIFY(store.save());
        }
        {
            LocalStore store;
            // The store that wrote the value is destroyed by now, so the value must have outlived
            // it through save.
            QCOMPARE(store.value("firstTime").toString(), QString("false"));
            store.remove("bc_userName");
            QVERIFY(store.save());
        }
        LocalStore again;
        QVERIFY(!again.contains("bc_userName"));
        QVERIFY(again.fileName().startsWith(dir.path()));
        // Another instance's folder is another store.
        LocalStore other(dir.filePath("instance-b"));
        QVERIFY(!other.contains("firstTime"));
        // Clears the static override, so later stores do not point into a temporary folder that is
        // about to be deleted.
        LocalStore::setFolderForTest({});
    }

    void memoryCredentialStore()
    {
        MemoryCredentialStore store;
        bool called = false;
        // Starts with a text the store never returns, so a read whose callback did not set it
        // would be noticed.
        QString readValue = "unset";
        store.writePassword("bc_password", "pa55", [&](bool ok, const QString &error) {
            QVERIFY(ok);
            QVERIFY(error.isEmpty());
            called = true;
        });
        QVERIFY(!called); // never inside the call
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);

        // Cleared before each request; a value left from the previous one would end the wait at
        // once.
        called = false;
        store.readPassword("bc_password", [&](bool ok, const QString &v, const QString &) {
            QVERIFY(ok);
            readValue = v;
            called = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
        QCOMPARE(readValue, QString("pa55"));

        // A failing store reports the error and changes nothing.
        store.setFailure("locked");
        called = false;
        QString failure;
        store.writePassword("bc_password", "other", [&](bool ok, const QString &error) {
            QVERIFY(!ok);
            failure = error;
            called = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
        QCOMPARE(failure, QString("locked"));
        // Looks into the store without a request, which would fail while the failure is set.
        QCOMPARE(store.storedValue("bc_password"), QString("pa55"));

        // An empty message ends the failure mode.
        store.setFailure({});
        called = false;
        store.deletePassword("bc_password", [&](bool ok, const QString &) {
            QVERIFY(ok);
            called = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
        called = false;
        store.readPassword("bc_password", [&](bool ok, const QString &v, const QString &) {
            QVERIFY(ok); // nothing stored is an empty value, not a failure
            readValue = v;
            called = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
        QVERIFY(readValue.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RuntimeStores)
#include "tst_runtimestores.moc"
