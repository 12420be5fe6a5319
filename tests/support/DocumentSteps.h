#pragma once

#include <QSize>
#include <QString>

#include <functional>

class AppProcess;

// A host's document sharing, done as he would do it through his app's test-control socket, and
// what any participant's app shows of the shared document. Each step waits (turning the event
// loop) until the host's own app shows its outcome; false with errorString() when it did not.
//     DocumentSteps host(*hostApp, 60000);
//     QVERIFY2(host.shareDocument(DocumentSteps::kDeck), qPrintable(host.errorString()));
//     QVERIFY(host.goToPage(3) && host.setZoom(2));
//     const DocumentSteps::State seen = DocumentSteps::state(*viewerApp);
class DocumentSteps
{
public:
    // The demo library's documents, as the document list labels them.
    static inline const QString kDeck = QStringLiteral("Demo slides");
    static inline const QString kVideo = QStringLiteral("Demo video");
    static inline const QString kAudio = QStringLiteral("Demo audio");

    // What an app shows of the shared document.
    struct State
    {
        bool shown = false;  // the document panel is on screen
        QString type;        // "image", "video" or "audio"
        QString page;        // the address of the page picture shown (pages)
        int pageNumber = 0;  // read from the demo deck's addresses (".../page-N.png"); 0 for none
        double zoom = 0;     // the zoom the page is shown at
        QSize pageSize;      // the page's box on screen
        QString mediaState;  // the player's state (video and audio): "playing", "paused", ...
        double position = 0; // the player's position, seconds
        QString source;      // the player's source address
    };

    DocumentSteps(AppProcess &host, int timeoutMs);

    QString errorString() const { return m_error; }

    // Opens the document list from the control bar's document button and shares the row with
    // this label (on a tablet: the row, then Share; on a phone: the row). Done when the host's
    // document panel shows it.
    bool shareDocument(const QString &label);
    // Pages with the slide show's buttons: first or last when the page is at an end, else next
    // and previous one at a time. Done when the host's label reads "page of count".
    bool goToPage(int page);
    // Picks the zoom list's item for this factor (0.5, 0.75, 1, 1.5, 2 or 2.5).
    bool setZoom(double zoom);
    // The player's play/pause toggle; done when the host's player plays or is paused.
    bool play();
    bool pause();
    // The close button of the slide show or of the player; done when the host's document panel
    // is gone and his document button can be tapped again.
    bool stopSharing();

    // The host's or any viewer's view of the shared document; shown false when the command
    // failed or there is no document panel.
    static State state(AppProcess &app);
    // Makes the demo library's six-second video play its pictures and sound this many times over,
    // so that a test can pause, play and have a viewer join before it ends. Run before anyone
    // shares it; false with the error.
    static bool lengthenDemoVideo(const QString &libraryFolder, int times, QString *error);
    // The page number of a demo deck page's address; 0 when it is none.
    static int pageNumberOf(const QString &url);

private:
    bool fail(const QString &step);
    bool waitFor(const std::function<bool()> &condition, const QString &step);
    bool togglePlay(bool play);
    // The slide show's "N of M" label, as numbers; false when it shows none.
    bool pageLabel(int *page, int *count);
    // The label reads this page and its picture has arrived.
    bool pageShown(int page);

    AppProcess &m_host;
    int m_timeout;
    QString m_error;
};
