/*
 * Checks how the server's asset list and the meeting's shared-document records become typed
 * values, and how those values go out again as calls. JSON passes through AssetListReader into
 * Asset objects, whose MIME type decides the section, the icon and the play type;
 * SharedDocumentRecord does the same for a variant map. Much of the input is deliberately
 * malformed or incomplete, and the expected result is then an empty or default value. The
 * functions under test keep no state between calls, so most cases are rows in data tables.
 */
#include "broadcaster/model/Asset.h"
#include "broadcaster/model/AssetListReader.h"
#include "broadcaster/model/DocumentPlayType.h"
#include "broadcaster/model/SharedDocumentCalls.h"
#include "broadcaster/model/SharedDocumentRecord.h"
#include "broadcaster/util/MeetingContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>

namespace {

// Fixtures write JSON with single quotes.
QByteArray json(const QString &text)
{
    // Turns every single quote into a double one, so a fixture text cannot contain an apostrophe.
    return QString(text).replace('\'', '"').toUtf8();
}

// Text that is not a JSON object gives an empty object and no error, so a typing mistake in a
// fixture shows up as missing keys in the test that uses it.
QJsonObject obj(const QString &text)
{
    return QJsonDocument::fromJson(json(text)).object();
}

// Joins the page addresses in stored order, not their "num" values. The fixtures name the pages
// p1, p2 and so on, which makes the order visible in one string.
QString pageNumbers(const Asset &a)
{
    QStringList out;
    for (const AssetEntry &p : a.pages)
        out << p.url;
    return out.join(',');
}

} // namespace

class TstDocumentRecords : public QObject
{
    Q_OBJECT
private slots:
    void iconMapHoldsFortyTypesInThreeSections()
    {
        QCOMPARE(Asset::ICON_MAP().size(), 40);
        QCOMPARE(Asset::iconOf("application/mspowerpoint"), Asset::ICON_PPT);
        QCOMPARE(Asset::sectionOf("application/x-pdf"), Asset::SECTION_DOCUMENT);
        // This general binary type counts as video, both for the section here and for the play
        // type below.
        QCOMPARE(Asset::sectionOf("application/octet-stream"), Asset::SECTION_VIDEO);
        QCOMPARE(Asset::sectionOf("audio/x-mpeg-3"), Asset::SECTION_AUDIO);
        // Lookup is exact: a type in capitals, or one missing from the map, yields an empty
        // string. Such assets are left out of the sectioned list.
        QVERIFY(Asset::sectionOf("IMAGE/PNG").isEmpty());
        QVERIFY(Asset::iconOf("text/plain").isEmpty());
    }

    void playTypes_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<QString>("play");
        QTest::newRow("mp4") << "video/mp4"
                             << "video";
        QTest::newRow("octet") << "application/octet-stream"
                               << "video";
        QTest::newRow("mp3") << "audio/mpeg"
                             << "audio";
        QTest::newRow("png") << "image/png"
                             << "image";
        QTest::newRow("pdf") << "application/pdf"
                             << "image";
        QTest::newRow("mspowerpoint") << "application/mspowerpoint"
                                      << "image";
        QTest::newRow("unknown") << "text/plain"
                                 << "image";
        QTest::newRow("capitals") << "VIDEO/MP4"
                                  << "image";
    }
    void playTypes()
    {
        QFETCH(QString, mime);
        QFETCH(QString, play);
        // Whatever is not listed as video or audio falls back to "image", including unknown types
        // and types in capitals. Documents take the same path because they are shown as page
        // images.
        QCOMPARE(DocumentPlayType::ofMimeType(mime), play);
    }

    void formatUrl_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("url");
        QTest::newRow("rewrite") << "{'url':'http://web:8080/library/demo/clip.mp4', "
                                    "'HTTPProtocol':'http://web:8080/library','RTMPProtocol':'stream:1935'}"
                                 << "rtmp://stream:1935/cfx/st/mp4:demo/clip.mp4";
        // Both protocol values are needed for a rewrite; with just one of them the address stays
        // as it came.
        QTest::newRow("only rtmp") << "{'url':'http://a/b.mp4','RTMPProtocol':'s'}"
                                   << "http://a/b.mp4";
        QTest::newRow("only http") << "{'url':'http://a/b.mp4','HTTPProtocol':'http://a'}"
                                   << "http://a/b.mp4";
        // A protocol text that is not in the address leaves it as it is.
        QTest::newRow("not found") << "{'url':'http://a/b.mp4','HTTPProtocol':'https://x','RTMPProtocol':'s'}"
                                   << "http://a/b.mp4";
        QTest::newRow("case counts")
            << "{'url':'HTTP://A/b.mp4','HTTPProtocol':'http://A','RTMPProtocol':'s'}"
            << "HTTP://A/b.mp4";
        // The whole address is used up by the HTTP part, so the stream name is empty but the
        // prefix is still written.
        QTest::newRow("nothing after") << "{'url':'http://a/','HTTPProtocol':'http://a/','RTMPProtocol':'s'}"
                                       << "rtmp://s/cfx/st/mp4:";
        QTest::newRow("no url") << "{'HTTPProtocol':'http://a','RTMPProtocol':'s'}"
                                << "";
    }
    void formatUrl()
    {
        QFETCH(QString, element);
        QFETCH(QString, url);
        QCOMPARE(AssetListReader::formatUrl(obj(element)), url);
    }

    void pages_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("numPages");
        QTest::addColumn<QString>("pages");
        // The objects are out of order and one "num" is text, so the expected "p1,p2,p3" proves
        // both the placing by number and the reading of numeric text.
        const char *three =
            "'pages':[{'num':2,'url':'p2','type':'image/png'},{'num':'3','url':'p3'}, {'num':1,'url':'p1'}]";
        QTest::newRow("placed by num") << QString("{'numPages':3,%1}").arg(three) << 3 << "p1,p2,p3";
        QTest::newRow("numeric text") << QString("{'numPages':'3',%1}").arg(three) << 3 << "p1,p2,p3";
        // The fraction is dropped, not rounded: 2.7 gives 2. Rounding would give 3 and let p3 in.
        QTest::newRow("fraction")
            << "{'numPages':2.7,'pages':[{'num':1,'url':'p1'},{'num':2,'url':'p2'},{'num':3,'url':'p3'}]}"
            << 2 << "p1,p2";
        // From here to "negative", a count that is missing, not numeric or below zero counts as 0.
        // The pages are then ignored although the array is full.
        QTest::newRow("text null") << QString("{'numPages':'null',%1}").arg(three) << 0 << "";
        QTest::newRow("null") << QString("{'numPages':null,%1}").arg(three) << 0 << "";
        QTest::newRow("absent") << QString("{%1}").arg(three) << 0 << "";
        QTest::newRow("not a number") << QString("{'numPages':'many',%1}").arg(three) << 0 << "";
        QTest::newRow("negative") << QString("{'numPages':-2,%1}").arg(three) << 0 << "";
        // The count limits how many objects are read, starting from the front of the array, so the
        // third is not looked at.
        QTest::newRow("first objects only")
            << "{'numPages':2,'pages':[{'num':1,'url':'p1'},{'num':2,'url':'p2'},{'num':3,'url':'p3'}]}" << 2
            << "p1,p2";
        // Both objects claim place 1. The second overwrites the first, place 2 stays empty, and
        // closing the gap brings the count down from 2 to 1.
        QTest::newRow("later num replaces")
            << "{'numPages':2,'pages':[{'num':1,'url':'a'},{'num':1,'url':'b'}]}" << 1 << "b";
        // Never a gap: a page count beyond the objects and numbers out of range close up.
        QTest::newRow("fewer objects")
            << "{'numPages':4,'pages':[{'num':1,'url':'p1'},{'num':3,'url':'p3'}]}" << 2 << "p1,p3";
        // The numbers 0 and 9 lie outside 1 to 2, and the third object has no number at all. None
        // gets a place, so the count ends at 0.
        QTest::newRow("num out of range")
            << "{'numPages':2,'pages':[{'num':0,'url':'z'},{'num':9,'url':'n'},{'url':'x'}]}" << 0 << "";
        QTest::newRow("empty pages") << "{'numPages':3,'pages':[]}" << 0 << "";
        QTest::newRow("pages absent") << "{'numPages':3}" << 0 << "";
        // The number and the text do not use up the count of 2. If they did, reading would stop
        // after p2 and p1 would be lost.
        QTest::newRow("non-object pages skipped")
            << "{'numPages':2,'pages':[7,{'num':2,'url':'p2'},'x',{'num':1,'url':'p1'}]}" << 2 << "p1,p2";
    }
    void pages()
    {
        QFETCH(QString, element);
        QFETCH(int, numPages);
        QFETCH(QString, pages);
        const Asset a = AssetListReader::readAsset(obj(element));
        QCOMPARE(a.numPages, numPages);
        QCOMPARE(pageNumbers(a), pages);
        // numPages is corrected to the pages really stored, so code may loop up to it without
        // checking the list.
        QCOMPARE(a.pages.size(), qsizetype(numPages));
    }

    void shareUsesPagesOrTheSingleFile()
    {
        Asset deck = AssetListReader::readAsset(obj(
            "{'url':'deck.pptx','type':'application/vnd.ms-powerpoint','pageType':'image/png','numPages':2, "
            "'pages':[{'num':1,'url':'p1','type':'image/jpeg'},{'num':2,'url':'p2','type':'image/jpeg'}]}"));
        QCOMPARE(deck.shareUrls(), QStringList({"p1", "p2"}));
        // The type comes from the pages themselves: they say image/jpeg while the record's
        // pageType says image/png.
        QCOMPARE(deck.shareMimeType(), "image/jpeg");
        // A paged record whose pages never came is shared as its one file.
        Asset empty =
            AssetListReader::readAsset(obj("{'url':'deck.pdf','type':'application/"
                                           "pdf','pageType':'application/pdf','numPages':3,'pages':[]}"));
        QCOMPARE(empty.shareUrls(), QStringList({"deck.pdf"}));
        QCOMPARE(empty.shareMimeType(), "application/pdf");
    }

    void sections_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("rows");
        // Sections come out in the fixed order Document, Video, Audio, whatever the order of the
        // answer; within a section the answer's order is kept. "song" is first in the input and
        // last in the result, and the unlisted "x" is dropped.
        QTest::newRow("all three")
            << "[{'label':'song','type':'audio/mpeg'},{'label':'clip','type':'video/mp4'}, "
               "{'label':'deck','type':'application/pdf'},{'label':'pic','type':'image/"
               "png'},{'label':'x','type':'text/plain'}]"
            << "[Document],deck,pic,[Video],clip,[Audio],song";
        // A section without assets gets no header.
        QTest::newRow("audio only")
            << "[{'label':'a','type':'audio/mpeg3'},{'label':'b','type':'audio/mpeg'}]"
            << "[Audio],a,b";
        QTest::newRow("video and audio")
            << "[{'label':'s','type':'audio/mpeg'},{'label':'v','type':'video/mpeg'}]"
            << "[Video],v,[Audio],s";
        QTest::newRow("unlisted only") << "[{'label':'x','type':'text/plain'}]"
                                       << "";
        QTest::newRow("capitals") << "[{'label':'x','type':'IMAGE/PNG'}]"
                                  << "";
        QTest::newRow("empty array") << "[]"
                                     << "";
        // An object instead of an array is valid JSON, so it still counts as well formed and
        // simply yields no rows. Only a body that does not parse is reported as bad.
        QTest::newRow("object top level") << "{'label':'x','type':'image/png'}"
                                          << "";
        QTest::newRow("non-object elements") << "[1,'a',null,{'label':'ok','type':'image/gif'}]"
                                             << "[Document],ok";
    }
    void sections()
    {
        QFETCH(QString, answer);
        QFETCH(QString, rows);
        // Starts as false, so the check below passes only if fromBody really sets it.
        bool wellFormed = false;
        const QList<Asset> list = AssetListReader::fromBody(json(answer), &wellFormed);
        QVERIFY(wellFormed);
        QStringList out;
        for (const Asset &a : list)
            out << (a.isHeader() ? QStringLiteral("[%1]").arg(a.section) : a.label);
        QCOMPARE(out.join(','), rows);
        // A header carries a MIME type of its own section, so code that looks up the section by
        // type gets the right answer for header rows too.
        for (const Asset &a : list)
            if (a.isHeader())
                QCOMPARE(Asset::sectionOf(a.mimeType), a.section);
    }

    void emptyAnswersAndBadBodies()
    {
        // Null, false, 0 and the empty text are answers that mean "nothing", and each gives an
        // empty list.
        for (const QJsonValue &v :
             {QJsonValue(QJsonValue::Null), QJsonValue(false), QJsonValue(0), QJsonValue("")})
            QVERIFY(AssetListReader::createAssetFromJsonResponse(v).isEmpty());
        // Starts as true this time, so fromBody has to clear it. That flag is what tells a broken
        // answer from an empty one, as both return no assets.
        bool wellFormed = true;
        QVERIFY(AssetListReader::fromBody("<html>oops", &wellFormed).isEmpty());
        QVERIFY(!wellFormed);
    }

    void mp4OnlyIsRewritten()
    {
        // The three assets differ only in type. Just video/mp4 is turned into a streaming address;
        // video/mpeg and the octet stream keep theirs, even though the latter is played as video.
        const char *base = "{'url':'http://w/library/a/b','HTTPProtocol':'http://w/"
                           "library','RTMPProtocol':'s:1935', 'type':'%1'}";
        QCOMPARE(AssetListReader::readAsset(obj(QString(base).arg("video/mp4"))).url,
                 "rtmp://s:1935/cfx/st/mp4:a/b");
        QCOMPARE(AssetListReader::readAsset(obj(QString(base).arg("video/mpeg"))).url,
                 "http://w/library/a/b");
        QCOMPARE(AssetListReader::readAsset(obj(QString(base).arg("application/octet-stream"))).url,
                 "http://w/library/a/b");
    }

    void recordReadsItsKeys()
    {
        SharedDocumentRecord r = SharedDocumentRecord::fromVariant({{"docType", "VIDEO"},
                                                                    {"url", "rtmp://s/cfx/st/mp4:a.mp4"},
                                                                    {"zoomFactor", "1.5"},
                                                                    {"startTime", 40}});
        // The type is lowered on reading, so "VIDEO" matches the lower-case names the play types
        // use.
        QCOMPARE(r.docType, "video");
        // The zoom arrives as text and is still read as a number, since a record's values may come
        // in either form.
        QCOMPARE(r.zoomFactor, 1.5);
        QCOMPARE(r.startTime, 40.0);
        QVERIFY(!r.paused); // a missing flag counts as playing
        r = SharedDocumentRecord::fromVariant({{"docType", "image"}, {"paused", true}});
        QVERIFY(r.paused);
        // A missing start time is NaN and not 0, because 0 is a real position: a viewer given 0
        // seeks to 2, while one given NaN does not seek.
        QVERIFY(std::isnan(r.startTime));
    }

    void callsGoOutWithoutAnswerAndAudioAsVideo()
    {
        QStringList sent;
        MeetingContext ctx;
        // The mark "+handler" would appear for any call that asks for an answer. The expected list
        // has none, which proves that these calls are sent without waiting for a result.
        ctx.caller = [&sent](const QString &name, const QVariantList &args, MeetingContext::ResultHandler h) {
            QStringList a;
            for (const QVariant &v : args)
                a << v.toString();
            sent << name + "(" + a.join(',') + ")" + (h ? "+handler" : "");
        };
        const SharedDocumentCalls calls(ctx);
        calls.setSharedDocument("u.mp3", DocumentPlayType::AUDIO, 1);
        calls.setSharedDocument("p1", DocumentPlayType::IMAGE, 0.75);
        calls.changeSharedDocumentPlayStatus(true);
        calls.changeSharedDocumentZoom(2);
        calls.removeSharedDocument();
        // Audio goes out under the name "video", as the first entry shows, so a receiver cannot
        // tell the two apart by docType.
        QCOMPARE(sent, QStringList({"setSharedDocument(u.mp3,video,1)", "setSharedDocument(p1,image,0.75)",
                                    "changeSharedDocumentPlayStatus(true)", "changeSharedDocumentZoom(2)",
                                    "removeSharedDocument()"}));
    }
};

// JSON, variants and strings are all that is used here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstDocumentRecords)
#include "tst_document_records.moc"
