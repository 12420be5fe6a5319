// Renders the phone chat and attendee screens (on a view stack with the app's action bar, the
// history replayed, the keyboard open, the chat closed) at phone and 480-dpi phone sizes, and the
// tablet's side tabs of each role at tablet size, with their scroll bars showing, into the
// screenshot folder, one child process per device.
#include "support/ScreenshotSession.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/AttendeeView.h"
#include "broadcaster/android/views/ChatView.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/CaptionTextArea.h"
#include "broadcaster/component/ChatContent.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/component/KerloTabNavigator.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/ChatMessage.h"
#include "broadcaster/model/ChatModel.h"
#include "broadcaster/skin/CustomActionBarSkin.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewNavigator.h"

#include <QTextBrowser>

namespace {
// Ten messages a minute apart, the first with that id at 13:00 plus that minute.
QList<QVariantMap> chatRecords(int firstId = 1, int firstMinute = 41)
{
    // Minutes go in through addSecs so that they may pass 59. The batch that starts at minute 51
    // ends at 51 + 9 = 60, which gives 14:00, where QTime(13, 60) would be an invalid time.
    auto at = [](int h, int m) {
        return QDateTime(QDate(2026, 12, 29), QTime(h, 0).addSecs(m * 60), Qt::LocalTime);
    };
    QList<QVariantMap> out;
    const QList<QPair<QString, QString>> lines = {
        {"Dr. Host", "Welcome everybody! We start in two minutes."},
        {"Dr. Host", "The slides are at www.kerlo-demo.com/slides/q4 if you want to follow along."},
        {"Ann Lee", "Thanks! Is the recording shared afterwards?"},
        {"Bob Smith", "Quick question on the third slide: the numbers for the northern region look lower "
                      "than what we reported in October. Were the returns already taken out?"},
        {"Carl Candidate", "I can answer that once I am on air."},
        {"Dr. Host", "Yes, the recording goes out by mail tonight, the slides too."},
        {"Zoe Wang", "Great, thank you."},
        {"Ann Lee", "Could you zoom in on the chart a little?"},
        {"Dr. Host", "Sure, one moment."},
        {"Émilie Durand", "Merci, très clair !"},
    };
    int n = 0;
    for (const auto &[who, text] : lines) {
        // Ids and minutes rise together from the two arguments: chatRecords(101, 51) gives ids 101
        // to 110 at 13:51 to 14:00. A caller that joins batches must keep their id ranges apart,
        // because the tablet part keys its records by this id.
        out << ChatMessage{who, text, firstId + n, at(13, firstMinute + n)}.toVariant();
        ++n;
    }
    return out;
}

// Replaces the shared attendee list with the first count names, at most the 24 in the table, under
// ids "1" upwards. The position decides the rest: the first is the host, the second the candidate,
// the others audience, and the fourth, Bob Smith, has his chat blocked. A count of four or more
// therefore shows every kind of row.
void feedAttendees(int count)
{
    AttendeeCollection *list = ApplicationCache::attendees();
    // The collection outlives a single picture, so without this the 24 rows and the late joiner of
    // one role would still be listed when the next role asks for 6.
    list->removeAll();
    const QStringList names = {
        "Dr. Host",    "Carl Candidate", "Ann Lee",         "Bob Smith",     "Émilie Durand",
        "Zoe Wang",    "Hiro Tanaka",    "Priya Natarajan", "Lars Olsen",    "Mia Rossi",
        "Noah Becker", "Sara Haddad",    "Tom Novak",       "Uma Lindqvist", "Victor Hugo Almeida",
        "Wen Li",      "Xavier Dupont",  "Yara Costa",      "Ahmed Karimi",  "Beatriz Silva",
        "Chen Wei",    "Dana Kowalski",  "Erik Johansson",  "Fatima Zahra"};
    for (int i = 0; i < qMin(count, int(names.size())); ++i)
        list->changeAttendee({{"id", QString::number(i + 1)},
                              {"userName", names[i]},
                              {"userType", i == 0   ? "host"
                                           : i == 1 ? "candidate"
                                                    : "audience"},
                              {"chatBlocked", i == 3}});
}

// Keeps the scroll bars of an area in the picture. An area without a Scroller is left as it is.
void pin(QAbstractScrollArea *area)
{
    if (Scroller *s = Scroller::of(area))
        s->setBarsPinned(true);
}

// Draws the pictures of one device and returns the session's exit code. Phones take the first
// branch and return from it; a tablet goes on to the loop over the roles. The session is made
// first because the size, the configuration and the saving all come from it.
int renderOne(int argc, char **argv, const ScreenshotDevice &device, const QString &dir)
{
    ScreenshotSession session(argc, argv, device, dir);
    const bool tablet = session.tablet();
    BroadcasterConfig *config = session.config;
    config->userName = QStringLiteral("Ann Lee");
    const QSize logical = session.logical();
    auto shoot = [&](QWidget &w, const QString &what) { session.save(w, what); };

    if (!tablet) {
        // An audience member's phone: the video screen's place beneath, the side screen on top.
        config->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
        // Puts an empty view at the bottom without a transition, so the screen pushed next is the
        // second on the stack and slides in over something, as it does in the app.
        auto stack = [&](ViewNavigator &nav) {
            CustomActionBarSkin::dress(nav.actionBar()); // as the app dresses its bar
            nav.resize(logical);
            nav.pushView(new View, {}, NoTransition);
            nav.show();
        };
        // Enough history for the transcript to scroll at every size.
        for (const QVariantMap &r : chatRecords(1, 31) + chatRecords(101, 51))
            ApplicationCache::chatHistory.enqueue(r);
        {
            // Each block has its own navigator, which is gone with its screens before the next
            // picture is set up.
            ViewNavigator nav;
            stack(nav);
            auto *chat = new ChatView;
            nav.pushView(chat, {}, CommonViewTemplate::slideLeft);
            ScreenshotSession::settle();
            pin(chat->chatPanel()->messageContent()->msgDisplay());
            shoot(nav, QStringLiteral("chat_screen"));
            chat->chatPanel()->msgInput()->setFocus();
            ScreenshotSession::settle();
            // The draft is typed after the focus has opened the keyboard, so the second picture
            // shows both. The bars are pinned once more for it.
            chat->chatPanel()->msgInput()->setPlainText(QStringLiteral("See you all next week!"));
            pin(chat->chatPanel()->messageContent()->msgDisplay());
            shoot(nav, QStringLiteral("chat_screen_keyboard"));
            // The focus leaves the message input before the navigator is destroyed, as the
            // pictures that follow are meant to be without a keyboard.
            chat->chatPanel()->setFocusToDummy();
        }
        {
            ViewNavigator nav;
            // Set before the screen is made, so that it opens already closed to this member. The
            // configuration is shared with the later pictures, so the flag is put back at the end
            // of the block.
            config->chatBlocked = true;
            stack(nav);
            nav.pushView(new ChatView, {}, CommonViewTemplate::slideLeft);
            shoot(nav, QStringLiteral("chat_screen_disabled"));
            config->chatBlocked = false;
        }
        feedAttendees(15);
        {
            ViewNavigator nav;
            stack(nav);
            auto *screen = new AttendeeView;
            nav.pushView(screen, {}, CommonViewTemplate::slideRight);
            ScreenshotSession::settle();
            pin(screen->attendeeList()->grid());
            shoot(nav, QStringLiteral("attendee_screen"));
        }
        {
            ViewNavigator nav;
            // The 15 attendees stay in the collection, so this picture shows a list closed by
            // permission and not an empty one.
            config->setAllowPublicAttendeeList(false);
            stack(nav);
            nav.pushView(new AttendeeView, {}, CommonViewTemplate::slideRight);
            shoot(nav, QStringLiteral("attendee_screen_disabled"));
            config->setAllowPublicAttendeeList(true);
        }
        return session.exitCode();
    }

    // The tablet's side tabs, a quarter of the screen beside the video column, for each role.
    const QSize frame(logical.width() / 4, logical.height());
    // The names go into the file names. Roles count from 1 and the array from 0, hence roles[role
    // - 1]: role 1 saves tabs_host_chat.
    const char *roles[] = {"host", "candidate", "audience"};
    for (int role = 1; role <= 3; ++role) {
        config->setUserType(role);
        config->userName = role == 1 ? QStringLiteral("Dr. Host") : QStringLiteral("Ann Lee");
        // The candidate's titles state the audience's permissions: the chat closed, the list open.
        config->setAllowPublicChats(role != 2);
        // With the late joiner below, the audience's list has 7 rows and the other two have 25.
        feedAttendees(role == 3 ? 6 : 24);
        KerloTabNavigator nav;
        nav.resize(frame);
        nav.show();
        nav.init();
        nav.enableChat(true);
        nav.enableAttendeeList(true);
        // One arrival after init and after the list is enabled, because the tab's label takes up
        // its count when the list changes from then on.
        ApplicationCache::attendees()->changeAttendee(
            {{"id", "99"}, {"userName", "Late Joiner"}, {"userType", "audience"}, {"chatBlocked", false}});
        QVariantMap data;
        QVariantList changes;
        for (const QVariantMap &r : chatRecords(1, 31)) {
            // The model takes the records by id together with a list of the ids that changed. Both
            // batches are gathered first and applied in one call.
            data.insert(r.value("chatId").toString(), r);
            changes.append(QVariantMap{{"code", "change"}, {"name", r.value("chatId").toString()}});
        }
        // Twice as many messages as the phone's, so the tablet's transcript scrolls too.
        for (const QVariantMap &r : chatRecords(101, 51)) {
            data.insert(r.value("chatId").toString(), r);
            changes.append(QVariantMap{{"code", "change"}, {"name", r.value("chatId").toString()}});
        }
        nav.chatPanel()->model()->applyChanges(data, changes);
        ScreenshotSession::settle();
        pin(nav.chatPanel()->messageContent()->msgDisplay());
        shoot(nav, QStringLiteral("tabs_%1_chat").arg(roles[role - 1]));
        // Index 1 is the attendee tab. It is brought to the front and settled before its grid is
        // pinned and saved.
        nav.setSelectedIndex(1);
        ScreenshotSession::settle();
        pin(nav.attendeeList()->grid());
        shoot(nav, QStringLiteral("tabs_%1_attendees").arg(roles[role - 1]));
    }
    return session.exitCode();
}
} // namespace

int main(int argc, char **argv)
{
    // renderOne is handed over as a callback; screenshotMain supplies the device and the folder.
    return screenshotMain(argc, argv, renderOne);
}
