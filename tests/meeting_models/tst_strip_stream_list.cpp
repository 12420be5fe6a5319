/*
 * Feeds a list of live streams with map snapshots and change lists, and checks which notices come
 * out and in what order. The map holds the state after the message, while the change list says
 * which names to look at, so each test updates its map first and then applies the changes. A log
 * turns every notice into a line of text, which lets one comparison cover content and order
 * together. The last test uses no entries and checks only the once-only registration flags.
 */
#include "broadcaster/model/StripStreamList.h"

#include <QtTest>

namespace {
// The user name and client id both come from user; the stream name is not in the entry but is the
// key the caller files it under.
QVariantMap entry(const QString &user, bool muted = false, double angle = 0, bool permanent = false)
{
    return {{"userName", user},
            {"clientId", "id-" + user},
            {"audioMuted", muted},
            {"rotationAngle", angle},
            {"mutedPermanently", permanent}};
}
QVariantMap change(const QString &n)
{
    return {{"code", "change"}, {"name", n}};
}
QVariantMap del(const QString &n)
{
    return {{"code", "delete"}, {"name", n}};
}

// Records the notices in order, as one line each.
struct Log
{
    QStringList lines;
    // The handlers capture this and are connected without a receiver object, so nothing
    // disconnects them when a Log goes away. A Log must therefore stay at one address for as long
    // as its list can emit.
    explicit Log(StripStreamList &list)
    {
        QObject::connect(&list, &StripStreamList::tileAdded,
                         [this](auto id, auto n, const LiveStreamEntry &e) {
                             // One arg() call fills in the three strings together, so a percent
                             // sign inside a name is not taken for a later place marker. The bool
                             // prints as 0 or 1.
                             lines << QStringLiteral("add %1 %2 %3 muted=%4 angle=%5")
                                          .arg(id, n, e.clientId)
                                          .arg(e.audioMuted)
                                          .arg(e.rotationAngle);
                         });
        QObject::connect(&list, &StripStreamList::tileChanged, [this](auto n, bool m, int a) {
            lines << QStringLiteral("change %1 muted=%2 angle=%3").arg(n).arg(m).arg(a);
        });
        QObject::connect(&list, &StripStreamList::tileRemoved,
                         [this](auto id, auto n) { lines << QStringLiteral("remove %1 %2").arg(id, n); });
        QObject::connect(&list, &StripStreamList::selfViewShown, [this](bool m, int a) {
            lines << QStringLiteral("self muted=%1 angle=%2").arg(m).arg(a);
        });
        QObject::connect(&list, &StripStreamList::selfViewHidden, [this] { lines << "self hidden"; });
        QObject::connect(&list, &StripStreamList::badFlash, [this](auto u) { lines << "bad flash " + u; });
    }
};
} // namespace

class tst_StripStreamList : public QObject
{
    Q_OBJECT
private slots:
    void hostSeesOthersNeverHimself()
    {
        StripStreamList list(true, "S_host");
        Log log(list);
        QVariantMap data{{"S_host", entry("Host")}, {"S_a", entry("Ann")}};
        list.applyChanges(data, {QVariantMap{{"code", "clear"}}, change("S_host"), change("S_a")});
        // The own entry deleted and written again still gets no tile.
        data.remove("S_host");
        list.applyChanges(data, {del("S_host")});
        data.insert("S_host", entry("Host"));
        list.applyChanges(data, {change("S_host")});
        // The own entry comes before Ann's in the change list and still uses up no id, as she gets
        // video0. Deleting it gives "self hidden" even for the host, while "clear" and writing it
        // again give no line.
        QCOMPARE(log.lines, (QStringList{"add video0 S_a id-Ann muted=0 angle=0", "self hidden"}));
        QCOMPARE(list.tileStreamNames(), QStringList{"S_a"});
    }

    void changeListsInOrder()
    {
        StripStreamList list(true, "S_host");
        Log log(list);
        QVariantMap data{{"S_a", entry("Ann", true, 90)}};
        // Three changes of one entry: one tile that follows the last two.
        list.applyChanges(data, {change("S_a"), change("S_a"), change("S_a")});
        QCOMPARE(log.lines.size(), 3);
        QVERIFY(log.lines[0].startsWith("add video0 S_a"));
        QCOMPARE(log.lines[1], "change S_a muted=1 angle=90");
        log.lines.clear();
        // Delete then rewrite: the tile goes and a new one comes with the next id.
        list.applyChanges(data, {del("S_a"), change("S_a")});
        QCOMPARE(log.lines, (QStringList{"remove video0 S_a", "add video1 S_a id-Ann muted=1 angle=90"}));
        log.lines.clear();
        // A slot changed and then deleted within one message: the change is not read.
        QVariantMap gone = data;
        // S_b is not in the map, so reading it for the first change would find no entry. The
        // deletion is silent too, because no tile was ever made for it.
        list.applyChanges(gone, {change("S_b"), del("S_b")});
        QVERIFY(log.lines.isEmpty());
        // Five newcomers get the next five ids, appended in order; ids are never reused.
        QStringList names;
        QVariantList changes;
        for (int i = 0; i < 5; ++i) {
            const QString n = QStringLiteral("S_%1").arg(i);
            // The angle is cut to a whole number, not rounded: 45.7 is logged as 45.
            data.insert(n, entry(n, false, 45.7));
            changes << change(n);
            names << n;
        }
        list.applyChanges(data, changes);
        // S_a already holds video1 from the rewrite above, so S_0 to S_4 take video2 to video6,
        // and video3 is S_1. The id video0 stays retired.
        QCOMPARE(list.tileIds(), (QStringList{"video1", "video2", "video3", "video4", "video5", "video6"}));
        QCOMPARE(log.lines.last(), "add video6 S_4 id-S_4 muted=0 angle=45");
        QCOMPARE(list.streamNameOfTile("video3"), "S_1");
    }

    void badFlashOnlyForNewEntries()
    {
        StripStreamList list(true, "S_host");
        Log log(list);
        QVariantMap data{{"S_a", entry("Ann", true, 0, true)}, {"S_b", entry("Bob")}};
        list.applyChanges(data, {change("S_a"), change("S_b")});
        // Bob already has a tile when the permanent mute arrives, so this is reported as a change
        // with no bad flash. Ann had it in her first entry and got the notice right after her
        // tile.
        data.insert("S_b", entry("Bob", false, 0, true));
        list.applyChanges(data, {change("S_b")});
        QCOMPARE(log.lines,
                 (QStringList{"add video0 S_a id-Ann muted=1 angle=0", "bad flash Ann",
                              "add video1 S_b id-Bob muted=0 angle=0", "change S_b muted=0 angle=0"}));
    }

    void candidateSelfView()
    {
        StripStreamList list(false, "S_me");
        Log log(list);
        QVariantMap data{{"S_me", entry("Me", true, -90)}};
        // S_me is still in the map when its deletion is handled, so the change code decides and
        // not the map. Deleting a name the list never saw gives no line.
        list.applyChanges(data, {change("S_me"), del("S_me"), del("S_unknown")});
        QCOMPARE(log.lines, (QStringList{"self muted=1 angle=-90", "self hidden"}));
        QVERIFY(list.tileIds().isEmpty());
    }

    void registersOnce()
    {
        StripStreamList list(false, "S_me");
        // Each true tells the caller to act, once to register and once to handle the answer. Every
        // repeat returns false, also after the answer has come.
        QVERIFY(list.publishStarted());
        // A camera switch republishes before the answer: no second registration.
        QVERIFY(!list.publishStarted());
        QVERIFY(list.registrationAnswered());
        QVERIFY(!list.registrationAnswered());
        QVERIFY(!list.publishStarted());
    }
};

QTEST_GUILESS_MAIN(tst_StripStreamList)
#include "tst_strip_stream_list.moc"
