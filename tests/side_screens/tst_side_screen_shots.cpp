// Renders the phone chat and attendee screens (on a view stack with the app's action bar, the
// history replayed, the keyboard open, the chat closed) at phone and 480-dpi phone sizes, and the
// tablet's side tabs of each role at tablet size, with their scroll bars showing, into
// <build>/screenshots/, one child process per device.
#include "support/ScreenshotDevices.h"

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
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/GridView.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/Skin.h"
#include "platform/ui/SoftKeyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewNavigator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextBrowser>

#include <cstdio>

namespace {
void settle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Ten messages a minute apart, the first with that id at 13:00 plus that minute.
QList<QVariantMap> chatRecords(int firstId = 1, int firstMinute = 41)
{
    auto at = [](int h, int m) { return QDateTime(QDate(2026, 12, 29), QTime(h, m), Qt::LocalTime); };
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
        out << ChatMessage{who, text, firstId + n, at(13, firstMinute + n)}.toVariant();
        ++n;
    }
    return out;
}

void feedAttendees(int count)
{
    AttendeeCollection *list = ApplicationCache::attendees();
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

void pin(QAbstractScrollArea *area)
{
    if (Scroller *s = Scroller::of(area))
        s->setBarsPinned(true);
}

int renderOne(int argc, char **argv, const ScreenshotDevice &device, const QString &dir)
{
    // Qt 6.4 does not paint below a pixel ratio of 1, so a profile under 240 dpi is drawn at layout
    // size and reduced to the device's pixels afterwards.
    const DeviceProfile profile = *DeviceProfile::parse(QString::fromLatin1(device.spec));
    const bool reduce = profile.dpi < 240;
    if (reduce)
        DeviceProfile::setCurrent(profile);
    else
        DeviceProfile::applyBeforeApplication(argc, argv);
    QApplication app(argc, argv);
    AppFonts::registerFamilies();
    Skin::setDefaultFadeDuration(0);
    PopUpContainer::setFadeDurationForTest(0);
    ViewNavigator::setTransitionDurationForTest(0);
    const bool tablet = QLatin1String(device.deviceType) == QLatin1String("tablet");
    auto *config = new BroadcasterConfig;
    config->setDeviceType(QString::fromLatin1(device.deviceType));
    config->userName = QStringLiteral("Ann Lee");
    ApplicationCache::setConfiguration(config);
    ApplicationCache::setScaleFactor(device.scaleFactor);
    const QSize logical = DeviceProfile::current().logicalSize();
    const qreal shrink = reduce ? qreal(profile.width) / logical.width() : 1.0;
    QDir().mkpath(dir);

    bool ok = true;
    auto shoot = [&](QWidget &w, const QString &what) {
        settle();
        QImage shot = w.grab().toImage();
        if (reduce)
            shot = shot.scaled((QSizeF(shot.size()) * shrink).toSize(), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
        const QString file = dir + QStringLiteral("/%1_%2.png").arg(what, QString::fromLatin1(device.name));
        if (shot.isNull() || !shot.save(file)) {
            std::fprintf(stderr, "%s: %s not written\n", device.name, qPrintable(what));
            ok = false;
        }
    };

    if (!tablet) {
        // An audience member's phone: the video screen's place beneath, the side screen on top.
        config->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
        auto stack = [&](ViewNavigator &nav) {
            nav.actionBar()->setSkin(new CustomActionBarSkin);
            nav.resize(logical);
            nav.pushView(new View, {}, NoTransition);
            nav.show();
        };
        for (const QVariantMap &r : chatRecords())
            ApplicationCache::chatHistory.enqueue(r);
        {
            ViewNavigator nav;
            stack(nav);
            auto *chat = new ChatView;
            nav.pushView(chat, {}, CommonViewTemplate::slideLeft);
            settle();
            pin(chat->chatPanel()->messageContent()->msgDisplay());
            shoot(nav, QStringLiteral("side_chat"));
            chat->chatPanel()->msgInput()->setFocus();
            settle();
            chat->chatPanel()->msgInput()->setPlainText(QStringLiteral("See you all next week!"));
            pin(chat->chatPanel()->messageContent()->msgDisplay());
            shoot(nav, QStringLiteral("side_chat_keyboard"));
            chat->chatPanel()->setFocusToDummy();
        }
        {
            ViewNavigator nav;
            config->chatBlocked = true;
            stack(nav);
            nav.pushView(new ChatView, {}, CommonViewTemplate::slideLeft);
            shoot(nav, QStringLiteral("side_chat_disabled"));
            config->chatBlocked = false;
        }
        feedAttendees(15);
        {
            ViewNavigator nav;
            stack(nav);
            auto *screen = new AttendeeView;
            nav.pushView(screen, {}, CommonViewTemplate::slideRight);
            settle();
            pin(screen->attendeeList()->grid());
            shoot(nav, QStringLiteral("side_attendees"));
        }
        {
            ViewNavigator nav;
            config->setAllowPublicAttendeeList(false);
            stack(nav);
            nav.pushView(new AttendeeView, {}, CommonViewTemplate::slideRight);
            shoot(nav, QStringLiteral("side_attendees_disabled"));
            config->setAllowPublicAttendeeList(true);
        }
        return ok ? 0 : 1;
    }

    // The tablet's side tabs, a quarter of the screen beside the video column, for each role.
    const QSize frame(logical.width() / 4, logical.height());
    const char *roles[] = {"host", "candidate", "audience"};
    for (int role = 1; role <= 3; ++role) {
        config->setUserType(role);
        config->userName = role == 1 ? QStringLiteral("Dr. Host") : QStringLiteral("Ann Lee");
        // The candidate's titles state the audience's permissions: the chat closed, the list open.
        config->setAllowPublicChats(role != 2);
        feedAttendees(role == 3 ? 6 : 24);
        KerloTabNavigator nav;
        nav.resize(frame);
        nav.show();
        nav.init();
        nav.enableChat(true);
        nav.enableAttendeeList(true);
        ApplicationCache::attendees()->changeAttendee(
            {{"id", "99"}, {"userName", "Late Joiner"}, {"userType", "audience"}, {"chatBlocked", false}});
        QVariantMap data;
        QVariantList changes;
        for (const QVariantMap &r : chatRecords(1, 31)) {
            data.insert(r.value("chatId").toString(), r);
            changes.append(QVariantMap{{"code", "change"}, {"name", r.value("chatId").toString()}});
        }
        // Twice as many messages as the phone's, so the tablet's transcript scrolls too.
        for (const QVariantMap &r : chatRecords(101, 51)) {
            data.insert(r.value("chatId").toString(), r);
            changes.append(QVariantMap{{"code", "change"}, {"name", r.value("chatId").toString()}});
        }
        nav.chatPanel()->model()->applyChanges(data, changes);
        settle();
        pin(nav.chatPanel()->messageContent()->msgDisplay());
        shoot(nav, QStringLiteral("tabs_%1_chat").arg(roles[role - 1]));
        nav.setSelectedIndex(1);
        settle();
        pin(nav.attendeeList()->grid());
        shoot(nav, QStringLiteral("tabs_%1_attendees").arg(roles[role - 1]));
    }
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char **argv)
{
    return screenshotMain(argc, argv, QStringLiteral(KERLO_BINARY_DIR "/screenshots"), renderOne);
}
