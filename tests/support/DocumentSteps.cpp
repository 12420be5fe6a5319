/*
 * Acts as the host sharing a document: it finds controls by name through his app's test-control
 * socket, taps them, and polls properties until his own window shows the result. Each public step
 * is a chain of tap and wait that stops at the first failure, which fail() records for
 * errorString(). The private label and page checks tell the steps when a page has really arrived,
 * while state() reads the same panel in whichever app it is given, so host and viewers can be
 * compared. Steps build on the screen the earlier one left: a document must be shared before it
 * can be paged, zoomed, played or closed.
 */
#include "support/DocumentSteps.h"

#include "support/AppProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {
// Targets are slash-separated paths, so a control inside the slide show is reached as kSlides +
// "/pageNum".
const QString kPanel = QStringLiteral("documentPanel");
const QString kSlides = QStringLiteral("documentPanel/imgDisp");
const QString kPlayer = QStringLiteral("documentPanel/videoAudioDisp/player");

// The zoom list's items, in the order it shows them.
const QList<double> kZooms{0.5, 0.75, 1, 1.5, 2, 2.5};

// A tap point is sent as [x, y]: a rectangle at (10, 20) sized 100 by 40 gives [60, 40].
QJsonArray centreOf(const QRectF &r)
{
    return QJsonArray{r.center().x(), r.center().y()};
}
} // namespace

DocumentSteps::DocumentSteps(AppProcess &host, int timeoutMs) : m_host(host), m_timeout(timeoutMs) {}

// Returns false in every case, so a step can end with "return fail(...)". The control client's
// last error is read here, so call it before sending another command.
bool DocumentSteps::fail(const QString &step)
{
    m_error = QStringLiteral("%1: %2 (%3)").arg(m_host.name(), step, m_host.control().lastError());
    return false;
}

// The step text is built before the wait starts, so it cannot tell what the condition found.
bool DocumentSteps::waitFor(const std::function<bool()> &condition, const QString &step)
{
    return QTest::qWaitFor(condition, m_timeout) || fail(step);
}

// -stream_loop counts the extra rounds, hence times - 1: with times 10 the file is read once and
// repeated 9 times, so six seconds become sixty.
bool DocumentSteps::lengthenDemoVideo(const QString &libraryFolder, int times, QString *error)
{
    const QString file = QDir(libraryFolder).filePath(QStringLiteral("demo/video/demo-video.mp4"));
    // ffmpeg cannot write to the file it is reading, so the result goes beside it first. The name
    // still ends in .mp4, from which ffmpeg picks the container.
    const QString longer = file + QStringLiteral(".longer.mp4");
    // The same streams over again, copied: no encoding.
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-stream_loop", QString::number(times - 1),
                  "-i", file, "-c", "copy", "-movflags", "+faststart", longer});
    // waitForFinished is also false when ffmpeg could not be started; the message then has no
    // output to quote.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        *error = QStringLiteral("ffmpeg: %1").arg(QString::fromLocal8Bit(ffmpeg.readAll()));
        return false;
    }
    // QFile::rename does not overwrite, so the old file has to go first.
    if (!QFile::remove(file) || !QFile::rename(longer, file)) {
        *error = QStringLiteral("cannot put %1 in place").arg(longer);
        return false;
    }
    return true;
}

int DocumentSteps::pageNumberOf(const QString &url)
{
    static const QRegularExpression page(QStringLiteral("page-(\\d+)\\.png$"));
    const QRegularExpressionMatch m = page.match(url);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Every property is a request of its own, so the fields are read one after another and not as one
// snapshot; poll when they must agree.
DocumentSteps::State DocumentSteps::state(AppProcess &app)
{
    State s;
    if (!app.isRunning())
        return s;
    TestControlClient &c = app.control();
    s.shown = c.property(kPanel, QStringLiteral("visible")).toBool();
    if (!s.shown)
        return s;
    s.type = c.property(kPanel, QStringLiteral("playType")).toString();
    if (s.type == QLatin1String("image")) {
        s.page = c.property(kSlides, QStringLiteral("shownPage")).toString();
        s.pageNumber = pageNumberOf(s.page);
        s.zoom = c.property(kSlides, QStringLiteral("zoomFactor")).toDouble();
        const QJsonArray size =
            c.property(kSlides + QStringLiteral("/slide"), QStringLiteral("size")).toArray();
        // Any other answer leaves pageSize at QSize's invalid default.
        if (size.size() == 2)
            s.pageSize = QSize(size.at(0).toInt(), size.at(1).toInt());
    } else {
        s.mediaState = c.property(kPlayer, QStringLiteral("mediaState")).toString();
        s.position = c.property(kPlayer, QStringLiteral("currentTime")).toDouble();
        s.source = c.property(kPlayer, QStringLiteral("source")).toString();
    }
    return s;
}

bool DocumentSteps::shareDocument(const QString &label)
{
    TestControlClient &c = m_host.control();
    if (!waitFor(
            [&] { return c.property(QStringLiteral("assetButton"), QStringLiteral("enabled")).toBool(); },
            QStringLiteral("the document button never became usable")))
        return false;
    if (!c.tap(QStringLiteral("assetButton")))
        return fail(QStringLiteral("the document button could not be tapped"));
    // Set inside the wait and used after it; indexOf gives -1 until the exact label is listed,
    // which keeps the wait going.
    int row = -1;
    if (!waitFor(
            [&] {
                row = c.property(QStringLiteral("docList"), QStringLiteral("rowLabels"))
                          .toVariant()
                          .toStringList()
                          .indexOf(label);
                return row >= 0;
            },
            QStringLiteral("no \"%1\" in the document list").arg(label)))
        return false;
    const QRectF rowRect = c.rect(QStringLiteral("docListView"), row);
    if (rowRect.isEmpty() || !c.tap(centreOf(rowRect)))
        return fail(QStringLiteral("the row \"%1\" could not be tapped").arg(label));
    // A phone's list closes on the tap; a tablet's with Share.
    if (m_host.isTablet() && !c.tap(QStringLiteral("commitButton")))
        return fail(QStringLiteral("Share could not be tapped"));
    return waitFor(
        [&] {
            // Pages count as shown once page 1 and its picture are there. Video and audio need
            // only a source address, so playback may not have begun when this returns.
            const State s = state(m_host);
            return s.shown && (s.type == QLatin1String("image") ? pageShown(1) : !s.source.isEmpty());
        },
        QStringLiteral("\"%1\" not shown on the host").arg(label));
}

bool DocumentSteps::pageShown(int page)
{
    int at = 0;
    int count = 0;
    TestControlClient &c = m_host.control();
    // pageLabel comes first, so the two addresses are compared only when a slide show with a
    // readable label is there.
    return pageLabel(&at, &count) && at == page &&
           c.property(kSlides, QStringLiteral("shownPage")) ==
               c.property(kSlides, QStringLiteral("requestedPage"));
}

// "3 of 12" gives 3 and 12. Without a match both outputs keep their values.
bool DocumentSteps::pageLabel(int *page, int *count)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+) of (\\d+)$"));
    const QRegularExpressionMatch m = pattern.match(
        m_host.control().property(kSlides + QStringLiteral("/pageNum"), QStringLiteral("text")).toString());
    if (!m.hasMatch())
        return false;
    *page = m.captured(1).toInt();
    *count = m.captured(2).toInt();
    return true;
}

// From page 2 of 5, page 4 takes two taps on next, while page 5 takes one on last. When the page
// is already current, nothing is tapped and only its picture is awaited.
bool DocumentSteps::goToPage(int page)
{
    TestControlClient &c = m_host.control();
    int at = 0;
    int count = 0;
    if (!pageLabel(&at, &count) || page < 1 || page > count)
        return fail(QStringLiteral("no page %1 to go to").arg(page));
    while (at != page) {
        const QString button = page == 1       ? QStringLiteral("firstBtn")
                               : page == count ? QStringLiteral("lastBtn")
                               : page > at     ? QStringLiteral("nextBtn")
                                               : QStringLiteral("previousBtn");
        if (!c.tap(kSlides + QLatin1Char('/') + button))
            return fail(QStringLiteral("%1 could not be tapped").arg(button));
        // The wait both detects the move and refreshes "at" for the next round. Tapping again
        // before the label moved could overshoot the page.
        const int before = at;
        if (!waitFor([&] { return pageLabel(&at, &count) && at != before; },
                     QStringLiteral("%1 did not change the page").arg(button)))
            return false;
    }
    return waitFor([&] { return pageShown(page); },
                   QStringLiteral("page %1 not shown on the host").arg(page));
}

bool DocumentSteps::setZoom(double zoom)
{
    TestControlClient &c = m_host.control();
    // The index in kZooms is also the row tapped, so 1.5 means row 3 and kZooms must keep the
    // order of the app's list. The exact comparison works because all six factors have exact
    // binary values.
    const int row = kZooms.indexOf(zoom);
    if (row < 0)
        return fail(QStringLiteral("the zoom list has no %1").arg(zoom));
    if (!c.tap(kSlides + QStringLiteral("/zoomList/toggleButton")))
        return fail(QStringLiteral("the zoom list could not be opened"));
    QRectF rowRect;
    if (!waitFor([&] { return !(rowRect = c.rect(QStringLiteral("selectListDisplay"), row)).isEmpty(); },
                 QStringLiteral("the zoom list did not open")))
        return false;
    if (!c.tap(centreOf(rowRect)))
        return fail(QStringLiteral("the zoom %1 could not be picked").arg(zoom));
    // The list must have closed too, or it could still cover the controls the next step taps.
    return waitFor(
        [&] {
            return !c.property(QStringLiteral("selectListDisplay"), QStringLiteral("visible")).toBool() &&
                   std::abs(c.property(kSlides, QStringLiteral("zoomFactor")).toDouble() - zoom) < 1e-9;
        },
        QStringLiteral("the host's page not at zoom %1").arg(zoom));
}

// One button serves both ways, so the current state is read before tapping: a tap on a player
// already in the wanted state would reverse it.
bool DocumentSteps::togglePlay(bool play)
{
    TestControlClient &c = m_host.control();
    const QString toggle = QStringLiteral("documentPanel/videoAudioDisp/playPauseButton");
    const QString want = play ? QStringLiteral("playing") : QStringLiteral("paused");
    if (!waitFor([&] { return c.property(toggle, QStringLiteral("enabled")).toBool(); },
                 QStringLiteral("the play/pause toggle never became usable")))
        return false;
    if (c.property(kPlayer, QStringLiteral("mediaState")).toString() == want)
        return true;
    if (!c.tap(toggle))
        return fail(QStringLiteral("the play/pause toggle could not be tapped"));
    return waitFor([&] { return c.property(kPlayer, QStringLiteral("mediaState")).toString() == want; },
                   QStringLiteral("the host's player not %1").arg(want));
}

bool DocumentSteps::play()
{
    return togglePlay(true);
}

bool DocumentSteps::pause()
{
    return togglePlay(false);
}

bool DocumentSteps::stopSharing()
{
    TestControlClient &c = m_host.control();
    const State s = state(m_host);
    if (!s.shown)
        return fail(QStringLiteral("nothing is shared"));
    // Slide show and player each have their own close button, so the type read above picks the
    // target.
    const QString close = s.type == QLatin1String("image")
                              ? kSlides + QStringLiteral("/closeBtn")
                              : QStringLiteral("documentPanel/videoAudioDisp/closeButton");
    if (!c.tap(close))
        return fail(QStringLiteral("the close button could not be tapped"));
    return waitFor(
        [&] {
            // Waiting for the document button as well lets another shareDocument() follow
            // directly.
            return !c.property(kPanel, QStringLiteral("visible")).toBool() &&
                   c.property(QStringLiteral("assetButton"), QStringLiteral("enabled")).toBool();
        },
        QStringLiteral("the host's document still open"));
}
