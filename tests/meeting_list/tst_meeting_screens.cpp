// Renders the meeting list and the meeting information pop-up offscreen at phone, 480-dpi phone
// and tablet sizes into <build>/screenshots/, one child process per device (the scale factor is
// fixed before the application exists).
#include "support/ScreenshotSession.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/component/MeetingInfoPopUp.h"
#include "broadcaster/component/MeetingList.h"
#include "broadcaster/component/MeetingListPopUp.h"
#include "broadcaster/model/Host.h"

#include "broadcaster/model/MeetingListModel.h"
#include <QApplication>
#include <QImage>
#include <QJsonDocument>

#include <QListView>
#include <QTimeZone>

namespace {
using Device = ScreenshotDevice;

// The first meeting's title and description both run well past the 40 characters at which the list
// model cuts a title, and it alone carries a start time. The raw string ends at the first closing
// bracket followed by a quote, so no JSON value here may end in a bracket.
const char *kLoginAnswer = R"({"name": "demo.host", "userId": 7, "bcMeetingList": [
  {"title": "Quarterly results for the northern region sales and support teams", "description":
   "Numbers, plans and questions from the teams; bring your own figures and a cup of coffee",
   "startTime": 1767866400000, "timeZone": "(UTC+01:00) Amsterdam, Berlin, Rome", "broadcastId": 1},
  {"title": "Open office hour", "description": "Ask anything", "broadcastId": 2},
  {"title": "Product launch rehearsal", "description": "Run-through with the candidates", "broadcastId": 3}]})";

// Reads each seventh pixel both ways, so a 360x640 image costs 52 x 92 = 4784 reads. A blank
// screen gives one colour and fails.
bool looksPainted(const QImage &image)
{
    // A rendered screen has more than a handful of colours.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return colours.size() > 20;
}

int renderOne(int argc, char **argv, const Device &device, const QString &dir)
{
    ScreenshotSession session(argc, argv, device, dir);
    QApplication &app = session.app;
    // Pinned so that the pop-up does not depend on the machine's own zone: the first meeting's
    // 10:00 UTC is 11:00 in Berlin in winter.
    MeetingInfoPopUp::setTimeZoneForTest(QTimeZone("Europe/Berlin"));

    Host *host = Host::fromLoginResponse(QJsonDocument::fromJson(kLoginAnswer).object(), &app);
    const QSize logical = session.logical();

    // Declared after the session, so it and the pop-ups parented to it are destroyed while the
    // application still exists.
    QWidget screen;
    screen.resize(logical);
    QPalette dark = screen.palette();
    dark.setColor(QPalette::Window, QColor(0x1d, 0x2b, 0x38));
    screen.setPalette(dark);
    screen.setAutoFillBackground(true);
    screen.show();

    auto *list = new MeetingListPopUp(&screen, host);
    list->open(&screen, true);
    list->setGeometry(QRect(QPoint(0, 0), logical));
    list->meetingListPopup->meetingList->setCurrentIndex(list->meetingListPopup->model()->index(1));
    // Grabbed before the information pop-up is made, because that one is laid over the same full
    // area and would cover the list.
    const QImage listShot = session.grab(screen);
    session.save(listShot, QStringLiteral("meeting_list"));
    session.checkLabels(screen, QStringLiteral("meeting_list"));

    auto *info = new MeetingInfoPopUp(&screen);
    info->open(&screen, true);
    info->setGeometry(QRect(QPoint(0, 0), logical));
    // Takes the meeting with the long texts and the start time.
    info->setMeeting(host->meetingList()->at(0));
    const QImage infoShot = session.grab(screen);
    session.save(infoShot, QStringLiteral("meeting_info"));
    session.checkLabels(screen, QStringLiteral("meeting_info"));

    for (const QImage *shot : {&listShot, &infoShot})
        session.expect(shot->size() == session.pixels() && looksPainted(*shot),
                       QStringLiteral("a shot is %1x%2 or blank").arg(shot->width()).arg(shot->height()));
    return session.exitCode();
}
} // namespace

int main(int argc, char **argv)
{
    return screenshotMain(argc, argv, renderOne);
}
