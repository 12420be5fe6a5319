// Renders the chat panel (several senders, links, a long message), the disabled chat, the attendee
// grid with host, candidate and audience rows, and the audience settings pop-up offscreen at phone,
// 480-dpi phone and tablet sizes into <build>/screenshots/, one child process per device.
#include "support/ScreenshotSession.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AttendeeList.h"
#include "broadcaster/component/AudienceSettings.h"
#include "broadcaster/component/ChatPanel.h"
#include "broadcaster/component/CustomToolTip.h"
#include "broadcaster/component/TabHeader.h"
#include "broadcaster/component/renderer/ChatStatusCellItemRenderer.h"
#include "broadcaster/model/AttendeeCollection.h"
#include "broadcaster/model/ChatMessage.h"
#include "broadcaster/model/ChatModel.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ToggleSwitch.h"

#include <QVBoxLayout>

namespace {
using Device = ScreenshotDevice;

// Builds one chat record in the map form that applyChanges() takes. Date and time are fixed and
// read as local time, so hour 13 and minute 58 stay 13:58 in the time zone of whichever machine
// renders the picture.
QVariantMap chat(const QString &user, const QString &text, int id, int hour, int minute)
{
    return ChatMessage{user, text, id, QDateTime(QDate(2026, 12, 29), QTime(hour, minute), Qt::LocalTime)}
        .toVariant();
}

// Feeds the panel's model the way a shared object's sync does: a map with one record per slot, and
// a change list naming each slot. No connection is needed for that.
void feedChat(ChatPanel &panel)
{
    // The texts differ on purpose: a link without a scheme, a message of several lines with a link
    // that carries a query, and a last one with angle brackets and an ampersand, which would be
    // lost if it were taken for markup.
    const QList<QVariantMap> records = {
        chat("Dr. Host", "Welcome everybody! We start in two minutes.", 1, 13, 58),
        chat("Dr. Host", "The slides are at www.kerlo-demo.com/slides/q4 if you want to follow along.", 2, 13,
             59),
        chat("Ann Lee", "Thanks! Is the recording shared afterwards?", 3, 14, 1),
        chat("Bob Smith",
             "Quick question on the third slide: the numbers for the northern region look lower than what "
             "we reported in October. Were the returns already taken out, or is that still to come in the "
             "final figures? See https://example.org/report?id=42 for the October sheet.",
             4, 14, 3),
        chat("Carl Candidate", "I can answer that once I am on air.", 5, 14, 4),
        chat("Dr. Host", "Yes, the recording goes out by mail <tonight> & the slides too.", 6, 14, 5),
    };
    // The map sorts its keys as text, while the change list keeps the order of the records. With
    // ids 1 to 6 both agree; an id 10 would stand before 2 in the map, so only the change list
    // carries the sending order.
    QVariantMap data;
    QVariantList changes;
    for (const QVariantMap &r : records) {
        const QString slot = r.value("chatId").toString();
        data.insert(slot, r);
        changes.append(QVariantMap{{"code", "change"}, {"name", slot}});
    }
    panel.setEnableChat(true);
    panel.model()->applyChanges(data, changes);
}

// Fills the app-wide collection, which outlives the widgets, so the rows are still there when the
// disabled list is rendered later. Call it before an AttendeeList is shot. The "(7)" in that
// picture's title is typed by hand and has to follow the number of rows added here.
void feedAttendees()
{
    AttendeeCollection *list = ApplicationCache::attendees();
    auto add = [list](const QString &id, const QString &name, const QString &type, bool blocked) {
        list->changeAttendee({{"id", id}, {"userName", name}, {"userType", type}, {"chatBlocked", blocked}});
    };
    add("1", "Dr. Host", "host", false);
    add("2", "Carl Candidate", "candidate", false);
    add("3", "Ann Lee", "audience", false);
    add("4", "Bob Smith", "audience", true);
    add("5", QString::fromUtf8("Émilie Durand"), "audience", false);
    add("6", "Zoe Wang", "audience", false);
    add("7", "Maximilian Alexander von Hohenberg-Schwarzenfeld", "audience", false);
}

// Renders each picture in a block of its own, so that one holder and its content are gone before
// the next is built. The user type in the config is shared by the blocks: one that changes it sets
// it again for those that follow.
int renderOne(int argc, char **argv, const Device &device, const QString &dir)
{
    ScreenshotSession session(argc, argv, device, dir);
    const bool tablet = session.tablet();
    BroadcasterConfig *config = session.config;
    config->setUserType(tablet ? AppConstants::ROLE_TYPE_HOST : AppConstants::ROLE_TYPE_AUDIENCE);
    config->userName = tablet ? QStringLiteral("Dr. Host") : QStringLiteral("Ann Lee");
    const double scale = device.scaleFactor;
    const QSize logical = session.logical();

    // Phones show each component on a screen of its own; tablets in a side tab of a third of the
    // screen under its header.
    const QSize frame = tablet ? QSize(logical.width() / 3, logical.height()) : logical;
    auto shoot = [&](QWidget &w, const QString &what) { session.save(w, what); };
    // An audience member's tab header has no switch; the host's shows the permission.
    auto column = [&](const QString &title, QWidget *content, QWidget &holder, bool withSwitch = true) {
        holder.resize(frame);
        // The name ties the style sheet to this one widget through "#holder"; a rule without it
        // would also colour the children.
        holder.setObjectName(QStringLiteral("holder"));
        holder.setStyleSheet(QStringLiteral("#holder { background: #f4f6f8; }"));
        auto *layout = new QVBoxLayout(&holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Phones get no header, so there the title and the switch setting have no effect. On a
        // tablet 1280 wide the frame is 426 wide, as the integer division drops the remainder.
        if (tablet) {
            auto *header = new TabHeader(&holder, scale);
            header->setTitle(title);
            header->setEnableSwitch(withSwitch);
            header->setIsOn(true);
            layout->addWidget(header);
        }
        // Makes the holder the owner, so content created with new is deleted at the end of the
        // caller's block. The holder is shown last, and the content appears with it.
        content->setParent(&holder);
        layout->addWidget(content, 1);
        holder.show();
    };

    {
        QWidget holder;
        auto *panel = new ChatPanel;
        column(QStringLiteral("Audience Chat"), panel, holder);
        feedChat(*panel);
        shoot(holder, QStringLiteral("chat"));
    }
    {
        QWidget holder;
        // The role is set before the panel is created and put back after the shot, because on
        // tablets the next block needs the host again.
        config->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
        auto *panel = new ChatPanel;
        column(QStringLiteral("Audience Chat Disabled"), panel, holder, false);
        panel->setEnableChat(false);
        shoot(holder, QStringLiteral("chat_disabled"));
        config->setUserType(tablet ? AppConstants::ROLE_TYPE_HOST : AppConstants::ROLE_TYPE_AUDIENCE);
    }
    {
        QWidget holder;
        feedAttendees();
        auto *list = new AttendeeList;
        column(QStringLiteral("Attendee List (7)"), list, holder);
        // The tool tip is placed from the cell's rectangle, which is only right once the grid has
        // been laid out.
        ScreenshotSession::settle();
        if (tablet) {
            // The tool tip of a member's chat cell, as a host sees it when pointing at it.
            GridView *grid = list->grid();
            const QModelIndex cell = grid->model()->index(0, AttendeeCollection::ChatColumn);
            CustomToolTip *tip = list->chatCell()->createToolTip(cell);
            // visualRect() is in viewport coordinates, hence the viewport as anchor. The tip is
            // aimed 80 pixels left of the cell's centre.
            tip->showNear(grid->viewport(), grid->visualRect(cell).center() - QPoint(80, 0));
        }
        shoot(holder, QStringLiteral("attendees"));
    }
    {
        QWidget holder;
        config->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
        auto *list = new AttendeeList;
        column(QStringLiteral("Audience Attendee List Disabled"), list, holder, false);
        list->setEnableAttendeeList(false);
        shoot(holder, QStringLiteral("attendees_disabled"));
        // Sets the host on phones too, unlike the earlier block, so the audience settings below
        // are rendered with the host's role at every size.
        config->setUserType(AppConstants::ROLE_TYPE_HOST);
    }
    {
        QWidget stage;
        stage.resize(logical);
        stage.setObjectName(QStringLiteral("stage"));
        stage.setStyleSheet(QStringLiteral("#stage { background: #1d2b38; }"));
        stage.show();
        auto *settings = new AudienceSettings;
        settings->placeOver(&stage);
        settings->open(&stage, true);
        settings->attendeeListControl()->setSelected(false);
        shoot(stage, QStringLiteral("audience_settings"));
        settings->close();
    }
    return session.exitCode();
}
} // namespace

int main(int argc, char **argv)
{
    return screenshotMain(argc, argv, renderOne);
}
