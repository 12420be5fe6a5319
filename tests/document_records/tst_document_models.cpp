/*
 * Drives the models behind document sharing directly, with no widgets, and checks what they hold,
 * emit and send. The slide show and video models get a MeetingContext whose caller writes each
 * outgoing call as text into a log. Where order matters, the test connects a model signal to that
 * same log, so one list comparison proves both the calls and their place among the signals. Host
 * paths are expected to send calls, viewer paths to change only local state. The models are built
 * afresh in each test, so no zoom, page or play state carries over.
 */
#include "broadcaster/model/SelectModel.h"
#include "broadcaster/model/SlideShowModel.h"
#include "broadcaster/model/ValueObjectList.h"
#include "broadcaster/model/VideoShareModel.h"
#include "broadcaster/util/MeetingContext.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

// A context whose calls land in one log beside whatever else the test records.
struct Recorder
{
    // Calls and signals share this one list, because two separate lists could not show that a call
    // went out before the page was shown.
    QStringList log;
    // The caller keeps a pointer to this Recorder, so the Recorder must outlive every model given
    // the context; the tests declare it first for that reason. Arguments are compared as QVariant
    // text: 1.0 reads "1", 0.75 reads "0.75" and a bool reads "true" or "false". The result
    // handler is dropped, so no call is ever answered.
    MeetingContext context()
    {
        MeetingContext c;
        c.caller = [this](const QString &name, const QVariantList &args, MeetingContext::ResultHandler) {
            QStringList a;
            for (const QVariant &v : args)
                a << v.toString();
            log << name + "(" + a.join(',') + ")";
        };
        return c;
    }
};

// NaN compares unequal to everything, itself included, so a model that only tests for "greater
// than" or "equal" can let it through. It stands for a number missing from a record.
const double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TstDocumentModels : public QObject
{
    Q_OBJECT
private slots:
    void selectTakesTheThirdItemWithoutChange()
    {
        SelectModel select;
        QSignalSpy change(&select, &SelectModel::change);
        QSignalSpy props(&select, &SelectModel::propertyChange);
        ValueObjectList *zooms = SlideShowModel::zoomData();
        select.setDataProvider(zooms);
        // A new list selects index 2, which for the zoom list is the neutral 100%. Only
        // propertyChange reports it; change is kept for picks by the user.
        QCOMPARE(select.selectedItem()->label(), "100%");
        QCOMPARE(props.size(), 2); // selectedItem, then dataProvider
        QCOMPARE(props.at(1).at(0).toString(), "dataProvider");
        // Moves away from the default first. If the same list were taken as new, the selection
        // would jump back to index 2 and the next comparison would fail.
        select.setSelectedItem(zooms->at(4));
        select.setDataProvider(zooms); // the same list: nothing
        QCOMPARE(select.selectedItem(), zooms->at(4));
        QCOMPARE(change.size(), 0);
    }

    void selectWithShortOrEmptyListsReadsNoMissingItem()
    {
        SelectModel select;
        ValueObjectList two;
        two.append("a", 1);
        two.append("b", 2);
        select.setDataProvider(&two);
        // Two items have no index 2, so the selection stays null instead of falling back to the
        // last item.
        QVERIFY(!select.selectedItem());
        QSignalSpy change(&select, &SelectModel::change);
        select.pick(two.at(0)); // nothing selected yet: a pick counts
        QCOMPARE(select.selectedItem(), two.at(0));
        QCOMPARE(change.size(), 1);
        select.pick(nullptr);
        QCOMPARE(change.size(), 1);
        ValueObjectList empty;
        select.setDataProvider(&empty);
        // An empty list does not clear the selection. The selected pointer still belongs to the
        // earlier list, so that list has to stay alive as long as the selection is read.
        QCOMPARE(select.selectedItem(), two.at(0));
    }

    void selectPicksOnlyAnotherValue()
    {
        SelectModel select;
        ValueObjectList list;
        for (double v : {0.5, 0.75, 1.0, 1.0, 2.0})
            list.append(QString::number(v), v);
        // Selects index 2, the first of the two items of value 1.0. Picks are judged by value and
        // not by pointer, which is why index 3 changes nothing below.
        select.setDataProvider(&list);
        QSignalSpy change(&select, &SelectModel::change);
        select.pick(list.at(2));
        select.pick(list.at(3)); // another item of the same value
        QCOMPARE(select.selectedItem(), list.at(2));
        QCOMPARE(change.size(), 0);
        select.pick(list.at(4));
        QCOMPARE(change.size(), 1);
        QCOMPARE(select.selectedItem(), list.at(4));
    }

    void slideShowHostCallsBeforeShowing()
    {
        Recorder r;
        SlideShowModel show(r.context());
        connect(&show, &SlideShowModel::showPage, this, [&r](const QString &url) { r.log << "show " + url; });
        show.initHostView({"p1", "p2", "p3"});
        // The call comes before the signal: viewers are told of the page before the host's own
        // view turns to it.
        QCOMPARE(r.log, QStringList({"setSharedDocument(p1,image,1)", "show p1"}));
        QCOMPARE(show.pageLabel(), "1 of 3");
        QVERIFY(!show.canGoBack());
        QVERIFY(show.canGoForward());
        r.log.clear();
        show.next();
        QCOMPARE(r.log, QStringList({"setSharedDocument(p2,image,1)", "show p2"}));
        QVERIFY(show.canGoBack() && show.canGoForward());
        show.last();
        QCOMPARE(show.pageLabel(), "3 of 3");
        QVERIFY(!show.canGoForward());
        show.next(); // past the end: nothing
        // Counted since the clear: next() and last() gave a call and a "show" each, which makes
        // four. The next() at the end added neither.
        QCOMPARE(r.log.size(), 4);
        show.first();
        QCOMPARE(r.log.last(), "show p1");

        SlideShowModel single(r.context());
        single.initHostView({"only"});
        QCOMPARE(single.pageLabel(), "1 of 1");
        QVERIFY(!single.canGoBack() && !single.canGoForward());
    }

    void slideShowZoomRescalesThenCalls()
    {
        Recorder r;
        SlideShowModel show(r.context());
        connect(&show, &SlideShowModel::pageBoxChanged, this, [&r](const QSizeF &s) {
            r.log << QStringLiteral("box %1x%2").arg(s.width()).arg(s.height());
        });
        // This is the box at zoom 1, from which zooming starts: 400x300 at zoom 2 becomes 800x600.
        show.setPageBox({400, 300});
        show.initHostView({"p1", "p2"});
        show.pageLaidOut();
        r.log.clear();
        show.zoomChosen(2);
        QCOMPARE(r.log, QStringList({"box 800x600", "changeSharedDocumentZoom(2)"}));
        show.next();
        // The chosen zoom travels with each later page, so a page turn does not put the viewers
        // back to 100%.
        QCOMPARE(r.log.last(), "setSharedDocument(p2,image,2)");
        // Not a finite zoom above 0: ignored.
        for (double bad : {0.0, -1.0, NaN, std::numeric_limits<double>::infinity()})
            show.zoomChosen(bad);
        QCOMPARE(show.pageBox(), QSizeF(800, 600));
        QCOMPARE(show.zoomFactor(), 2.0);
        r.log.clear();
        QSignalSpy closed(&show, &SlideShowModel::closed);
        QSignalSpy reset(&show, &SlideShowModel::zoomReset);
        show.close();
        // Closing first brings the box back to its size at zoom 1, 800x600 to 400x300, and only
        // then sends the removal. The next share therefore starts from an unscaled box.
        QCOMPARE(r.log, QStringList({"box 400x300", "removeSharedDocument()"}));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(reset.size(), 1);
        QVERIFY(!show.isSharing());
        show.initHostView({"q1"});
        QCOMPARE(r.log.last(), "setSharedDocument(q1,image,1)");
    }

    void slideShowViewerZoomAndResize()
    {
        Recorder r;
        SlideShowModel show(r.context());
        // The first record comes before layout: the zoom waits for it.
        show.displayDoc("p1", 1.5);
        // A default QSizeF is the invalid size -1 by -1. Equality here shows that the early zoom
        // was kept aside and not multiplied into it.
        QCOMPARE(show.pageBox(), QSizeF());
        show.setPageBox({200, 100});
        show.pageLaidOut();
        QCOMPARE(show.pageBox(), QSizeF(300, 150));
        show.pageLaidOut(); // once per panel
        // A second layout must not apply the waiting zoom again, or 300x150 would grow to 450x225.
        QCOMPARE(show.pageBox(), QSizeF(300, 150));
        show.displayDoc("p2", 0.75);
        // The box is rescaled by the ratio of new to old zoom: 0.75 / 1.5 halves 300x150 to
        // 150x75. An equal zoom gives the ratio 1, as p3 shows.
        QCOMPARE(show.pageBox(), QSizeF(150, 75));
        show.displayDoc("p3", 0.75);
        QCOMPARE(show.pageBox(), QSizeF(150, 75));
        show.displayDoc("p4", NaN);
        show.displayDoc("p5", 0);
        QCOMPARE(show.zoomFactor(), 0.75);
        show.containerResized({400, 200}, {800, 100});
        // Width and height scale apart: 150 * 800 / 400 = 300 and 75 * 100 / 200 = 37.5. A zero
        // old size would be a division by zero, hence the skipped cases below.
        QCOMPARE(show.pageBox(), QSizeF(300, 37.5));
        show.containerResized({0, 200}, {800, 100}); // from a zero size: skipped
        show.containerResized({400, 0}, {800, 100});
        QCOMPARE(show.pageBox(), QSizeF(300, 37.5));
        QVERIFY(r.log.isEmpty()); // a viewer sends nothing
    }

    void videoHostCallsByTable()
    {
        Recorder r;
        VideoShareModel video(r.context());
        video.initHostView("rtmp://s/cfx/st/mp4:a.mp4");
        video.playerEvent(VideoShareModel::PLAY);
        video.playerEvent(VideoShareModel::PAUSE);
        video.playerEvent(VideoShareModel::PLAY);
        video.playerEvent(VideoShareModel::STOP);
        video.playerEvent(VideoShareModel::PLAY);
        video.playbackComplete();
        QVERIFY(!video.isStarted());
        video.playerEvent(VideoShareModel::PLAY);
        video.playerEvent(VideoShareModel::CLOSE);
        // PLAY from the start sends the whole document, while PLAY after a pause sends only the
        // status "false", meaning not paused. STOP and the end of playback both send "true" and
        // clear the started state, so the PLAY after either sends the document again.
        QCOMPARE(
            r.log,
            QStringList({"setSharedDocument(rtmp://s/cfx/st/mp4:a.mp4,video,1)",
                         "changeSharedDocumentPlayStatus(true)", "changeSharedDocumentPlayStatus(false)",
                         "changeSharedDocumentPlayStatus(true)",
                         "setSharedDocument(rtmp://s/cfx/st/mp4:a.mp4,video,1)",
                         "changeSharedDocumentPlayStatus(true)",
                         "setSharedDocument(rtmp://s/cfx/st/mp4:a.mp4,video,1)", "removeSharedDocument()"}));
        QVERIFY(video.url().isEmpty());
        QVERIFY(VideoShareModel::showsFirstFrame("rtmp://s/x"));
        QVERIFY(!VideoShareModel::showsFirstFrame("https://w/x.mp3"));
    }

    void videoHostErrorEndsAStartedShare()
    {
        Recorder r;
        VideoShareModel video(r.context());
        video.initHostView("u");
        video.playbackError(); // nothing started: nothing to end
        QVERIFY(r.log.isEmpty());
        video.playerEvent(VideoShareModel::PLAY);
        video.playbackError();
        QCOMPARE(r.log.last(), "removeSharedDocument()");
        QVERIFY(!video.isStarted());
        video.playerEvent(VideoShareModel::PLAY);
        video.initHostView("v"); // a new share starts anew
        video.playerEvent(VideoShareModel::PLAY);
        // Had the started state of "u" survived, this PLAY would have sent only a play status, and
        // the viewers would never have learned of "v".
        QCOMPARE(r.log.last(), "setSharedDocument(v,video,1)");
    }

    // The seek is the whole seconds of the position plus 2: 87.9 becomes 87, then 89. Zero is a
    // real position and gives 2; a negative or non-finite one gives 0, which means no seek.
    void videoViewerSeeksPastTheStart_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("seek");
        QTest::newRow("40") << 40.0 << 42;
        QTest::newRow("0") << 0.0 << 2;
        QTest::newRow("fraction") << 87.9 << 89;
        QTest::newRow("not a number") << NaN << 0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0;
        QTest::newRow("before the start") << -5.0 << 0;
    }
    void videoViewerSeeksPastTheStart()
    {
        QFETCH(double, position);
        QFETCH(int, seek);
        Recorder r;
        VideoShareModel video(r.context());
        const VideoShareModel::ViewerAction a = video.displayDoc(false, position, false);
        QVERIFY(a.load);
        QCOMPARE(video.takeSeekTime(), seek);
        // Taking the seek time clears it, so a second "playing" state cannot make the player jump
        // back.
        QCOMPARE(video.takeSeekTime(), 0);
    }

    void videoViewerPausedRecords()
    {
        Recorder r;
        VideoShareModel video(r.context());
        // The first argument is the record's paused flag, the last tells whether the viewer's
        // player is playing now. Both are needed: a paused record acts only on a running player.
        VideoShareModel::ViewerAction a = video.displayDoc(true, 10, true);
        QVERIFY(a.pause && !a.load);
        a = video.displayDoc(true, 10, false); // nothing plays: nothing loads
        QVERIFY(!a.pause && !a.load);
        QCOMPARE(video.pendingSeekTime(), 0);
    }
};

// Runs under a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TstDocumentModels)
#include "tst_document_models.moc"
