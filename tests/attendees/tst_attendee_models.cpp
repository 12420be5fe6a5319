/*
 * Checks the attendee models without any widget. Change lists are run through the collection and
 * compared as one string per row, while signal spies count the reports; a sort model on top of the
 * same collection is then checked for name order. The last test takes a permission change through
 * failure and success. It keeps the request's two callbacks, so the test itself decides when and
 * in what order the answers arrive.
 */
#include <QtTest>

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/model/Attendee.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/AttendeeSortModel.h"
#include "broadcaster/model/AudiencePermission.h"
#include "broadcaster/model/RemoteCaller.h"

// The attendee collection against "user_map" change lists, its sorting, and the audience
// permission change with a request that the test answers by hand.
class tst_AttendeeModels : public QObject
{
    Q_OBJECT

    static QVariantMap entry(const QString &id, const QString &name, const QVariant &type,
                             const QVariant &blocked = QVariant())
    {
        // Type and flag are left out of the map when not given, which is not the same as sending
        // false or an empty text. The tests rely on this to show the defaults: no type means
        // audience, no flag means chat is allowed.
        QVariantMap e{{"id", id}, {"userName", name}};
        if (type.isValid())
            e.insert("userType", type);
        if (blocked.isValid())
            e.insert("chatBlocked", blocked);
        return e;
    }
    static QVariantMap change(const QString &slot, const QString &code = "change")
    {
        return {{"code", code}, {"name", slot}};
    }
    static QStringList rows(const QAbstractItemModel &model)
    {
        // Each row becomes "name:role:chat", for example "Carl:2:blocked". In the expected lists 1
        // stands for host, 2 for candidate and 3 for audience.
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex i = model.index(r, AttendeeCollection::NameColumn);
            out << QStringLiteral("%1:%2:%3")
                       .arg(i.data().toString())
                       .arg(i.data(AttendeeCollection::RoleIdRole).toInt())
                       .arg(i.data(AttendeeCollection::EnableChatRole).toBool() ? "chat" : "blocked");
        }
        return out;
    }

    struct RecordingCaller : RemoteCaller
    {
        // Stores the calls in order and sends nothing, so a test can check both that a call was
        // made and that none was made too early.
        QList<QPair<QString, QVariantList>> calls;
        void call(const QString &name, const QVariantList &args) override { calls.append({name, args}); }
    };

private slots:
    void followsUserMap()
    {
        AttendeeCollection list;
        QSignalSpy reports(&list, &AttendeeCollection::collectionChange);
        // The types cover the variations to be accepted: upper case, mixed case, a number and none
        // at all. "HOST" gives 1, while the number 7 and the missing type both fall back to 3.
        QVariantMap data{{"c1", entry("c1", "Hanna", "HOST")},
                         {"c2", entry("c2", "Carl", "Candidate", false)},
                         {"c3", entry("c3", "Ann", "audience", true)},
                         {"c4", entry("c4", "Seven", 7)},
                         {"c5", entry("c5", "Nobody", QVariant())}};
        // Only five of the eight changes have an effect. "c9" has no record in the data, one
        // change has no name, and the last has the code "success", which is not acted on. Hence
        // five rows and exactly five reports.
        list.applyChanges(data, {change("c1"), change("c2"), change("c3"), change("c4"), change("c5"),
                                 change("c9"), QVariantMap{{"code", "change"}}, change("c1", "success")});
        QCOMPARE(rows(list), (QStringList{"Hanna:1:chat", "Carl:2:chat", "Ann:3:blocked", "Seven:3:chat",
                                          "Nobody:3:chat"}));
        QCOMPARE(reports.size(), 5);

        // A rename or a new role for a known id changes nothing; the blocked flag follows.
        data["c2"] = entry("c2", "Carlos", "host", true);
        // The new record for Ann has no chatBlocked key. A missing flag counts as not blocked, so
        // her chat comes back on.
        data["c3"] = entry("c3", "Ann", "audience");
        list.applyChanges(data, {change("c2"), change("c3")});
        QCOMPARE(rows(list), (QStringList{"Hanna:1:chat", "Carl:2:blocked", "Ann:3:chat", "Seven:3:chat",
                                          "Nobody:3:chat"}));

        // Leaves, also of unknown ids, and a slot without a record.
        data.remove("c4");
        data["c6"] = QStringLiteral("not an entry");
        // Of these three only the removal of "c4" takes effect, so the length goes from five to
        // four. The unknown id is ignored, and so is "c6", whose slot holds a string instead of a
        // map.
        list.applyChanges(data, {change("c4", "delete"), change("zz", "delete"), change("c6")});
        QCOMPARE(list.length(), 4);
        QVERIFY(!list.find("c4"));

        reports.clear();
        list.removeAll();
        QCOMPARE(list.length(), 0);
        // One report for the whole clearing, although four attendees were removed.
        QCOMPARE(reports.size(), 1);
    }

    void aRecordsFieldChangeIsReported()
    {
        AttendeeCollection list;
        list.changeAttendee(entry("c1", "Ann", "audience"));
        QSignalSpy reports(&list, &AttendeeCollection::collectionChange);
        QSignalSpy cells(&list, &QAbstractItemModel::dataChanged);
        // The record is changed directly, not through the collection. The collection has to notice
        // this by itself and pass it on twice: as its own report and as dataChanged, which
        // attached views need to repaint the cell.
        list.find("c1")->setEnableChat(false);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(cells.size(), 1);
        QCOMPARE(list.index(0, 0).data(AttendeeCollection::EnableChatRole).toBool(), false);
    }

    void sortsNamesWithACollator()
    {
        AttendeeCollection list;
        // The id is the same as the name, which lets the test find records by name further down.
        // The literals hold UTF-8 bytes, hence fromUtf8.
        for (const char *name : {"Zoë", "émile", "Eva", "adam", "Ölaf", "Oscar", "Bob 10", "Bob 9"})
            list.changeAttendee(entry(QString::fromUtf8(name), QString::fromUtf8(name), "audience"));
        AttendeeSortModel sorted;
        // A fixed locale keeps the expected order independent of the machine the test runs on.
        sorted.setCollatorLocale(QLocale(QLocale::German, QLocale::Germany));
        sorted.setSourceModel(&list);
        sorted.sort(AttendeeCollection::NameColumn, Qt::AscendingOrder);
        QStringList names;
        for (int r = 0; r < sorted.rowCount(); ++r)
            names << sorted.index(r, 0).data().toString();
        // Three rules show in this order. Case is ignored, so "adam" comes before "Bob 9"; digits
        // compare as numbers, so 9 comes before 10; accented letters sort with their base letter,
        // so "émile" precedes "Eva" because m comes before v.
        QCOMPARE(names, (QStringList{"adam", "Bob 9", "Bob 10", QString::fromUtf8("émile"), "Eva",
                                     QString::fromUtf8("Ölaf"), "Oscar", QString::fromUtf8("Zoë")}));
        // A join later lands in its place; the collection keeps the order of arrival.
        list.changeAttendee(entry("x", "Carl", "audience"));
        // Carl follows adam, Bob 9 and Bob 10 and so lands in row 3. No second sort() is needed,
        // as the model places new rows itself.
        QCOMPARE(sorted.index(3, 0).data().toString(), QStringLiteral("Carl"));
        QCOMPARE(list.attendeeAt(list.length() - 1)->name(), QStringLiteral("Carl"));
        QVERIFY(sorted.sortCompareFunction(list.find("Eva"), list.find(QString::fromUtf8("émile")), 0) > 0);

        // A device on the C locale still sorts accents with their letters.
        QLocale::setDefault(QLocale::c());
        // Created after the default locale has changed and given no locale of its own, so it has
        // to cope with the C locale. Sorted by code points, "émile" would come after "Zoë".
        AttendeeSortModel plain;
        plain.setSourceModel(&list);
        plain.sort(AttendeeCollection::NameColumn, Qt::AscendingOrder);
        // Row 4 because Carl has joined by now: adam, Bob 9, Bob 10, Carl, émile.
        QCOMPARE(plain.index(4, 0).data().toString(), QString::fromUtf8("émile"));
        QLocale::setDefault(QLocale::system());
    }

    void permissionChange_data()
    {
        // The enum travels through the data table as an int and is cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("value");
        QTest::newRow("chat off") << int(AudiencePermission::PublicChat) << false;
        QTest::newRow("chat on") << int(AudiencePermission::PublicChat) << true;
        QTest::newRow("list off") << int(AudiencePermission::PublicAttendeeList) << false;
    }
    void permissionChange()
    {
        QFETCH(int, kind);
        QFETCH(bool, value);
        const auto k = AudiencePermission::Kind(kind);
        BroadcasterConfig config;
        // Both flags start at the opposite of the requested value, so each change to them can be
        // seen.
        config.setAllowPublicChats(!value);
        config.setAllowPublicAttendeeList(!value);
        auto caller = std::make_shared<RecordingCaller>();
        QStringList requests;
        // Filled by the sender below. Calling one of them plays the part of the service's answer,
        // at a moment the test picks.
        std::function<void()> complete;
        std::function<void(const QString &)> fail;
        auto change = std::make_unique<AudiencePermission>(
            k, &config, caller, [&](const QString &name, bool v, auto ok, auto ko) {
                requests << QStringLiteral("%1=%2").arg(name).arg(v);
                complete = ok;
                fail = ko;
            });
        auto flag = [&]() {
            return k == AudiencePermission::PublicChat ? config.allowPublicChats()
                                                       : config.allowPublicAttendeeList();
        };

        // A failure changes nothing and waits to be acknowledged.
        QSignalSpy failed(change.get(), &AudiencePermission::failed);
        QVERIFY(change->start(value));
        QCOMPARE(change->state(), AudiencePermission::State::Waiting);
        // A second start while waiting is refused and must not send anything; the request list at
        // the end would show it.
        QVERIFY(!change->start(!value)); // the switch is disabled meanwhile
        fail("HTTP status 500");
        complete(); // a late second answer is ignored
        QCOMPARE(change->state(), AudiencePermission::State::Failed);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), AudiencePermission::failureMessage(k));
        // The flag is written only on success, so a failure leaves nothing to undo in the
        // configuration, and no remote call goes out either.
        QCOMPARE(flag(), !value);
        QVERIFY(caller->calls.isEmpty());
        // Leaves Failed and returns to Idle, from where the next start is accepted.
        change->acknowledgeFailure();
        QCOMPARE(change->state(), AudiencePermission::State::Idle);

        // Success sets the flag and sends the call with the value, even when the switch's owner
        // is gone by then.
        QVERIFY(change->start(value));
        // The object goes away before its answer arrives, so the callback cannot depend on it. The
        // configuration is passed as a plain pointer and has to outlive the answer, while the
        // caller is shared.
        change.reset();
        complete();
        QCOMPARE(flag(), value);
        QCOMPARE(caller->calls.size(), 1);
        QCOMPARE(caller->calls.first().first, AudiencePermission::remoteCall(k));
        QCOMPARE(caller->calls.first().second, QVariantList{value});
        const QString prop = AudiencePermission::propertyName(k);
        // Exactly two requests, the failed one and the successful one: neither the refused start
        // nor the acknowledgement sent any. Both sides format the bool in the same way, so the
        // text need not be spelled out.
        QCOMPARE(requests, (QStringList{QStringLiteral("%1=%2").arg(prop).arg(value),
                                        QStringLiteral("%1=%2").arg(prop).arg(value)}));
    }
};

// Only models and signals are involved, so a core application without a display is enough.
QTEST_GUILESS_MAIN(tst_AttendeeModels)
#include "tst_attendee_models.moc"
