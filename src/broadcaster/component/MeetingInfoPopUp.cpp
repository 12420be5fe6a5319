/*
 * Shows the details of one meeting and lets the user join it or cancel. setMeeting fills the
 * labels and keeps the meeting, and joinClicked sends that stored meeting out in an event. The
 * phone or tablet view state selects fonts, margins, button sizes and background; applyState sets
 * the fonts and button heights and then runs the resize code for the rest. The background is
 * painted from a cached bitmap, which has to be dropped whenever the state or the geometry
 * changes.
 */
#include "broadcaster/component/MeetingInfoPopUp.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/event/JoinBroadcastEvent.h"
#include "broadcaster/skin/LoginButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/ButtonSkinBase.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/ViewStates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdlib>

const QString MeetingInfoPopUp::SCHEDULED_MEETING_TYPE = QStringLiteral("Scheduled Meeting");
const QString MeetingInfoPopUp::UNSCHEDULED_MEETING_TYPE = QStringLiteral("Unscheduled Meeting");

namespace {
// Holds the time zone override, shared by all instances; while it is empty, deviceTimeZone() uses
// the system's zone. As a static inside a function it is constructed on first use.
std::optional<QTimeZone> &zoneForTest()
{
    static std::optional<QTimeZone> zone;
    return zone;
}

QLabel *plainLabel(QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText); // texts of the service are never markup
    return label;
}

// Font sizes are authored at 240 dpi and grow with the scale factor.
void setPixelFont(QWidget *w, int px, bool bold = false)
{
    // Starts from the widget's current font, so the family is kept, while size and weight are
    // replaced: leaving out the last argument turns bold off.
    QFont f = w->font();
    f.setPixelSize(DeviceMetrics::current().scaledInt(px));
    f.setBold(bold);
    w->setFont(f);
}

// A one-line text that ends in an ellipsis where the line is too short; text() stays whole.
class OneLineLabel : public QLabel
{
public:
    // Cuts a long title to the width on purpose; the screens' label fit check accepts that.
    explicit OneLineLabel(QWidget *parent) : QLabel(parent) { setProperty("elidesText", true); }
    // A label without word wrap normally asks for the width of its whole text as a minimum. That
    // would make the column wider than the scroll area, which has no horizontal bar, so the width
    // is given up here and the text elided instead.
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect box = contentsRect();
        p.setPen(palette().color(foregroundRole()));
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
};
} // namespace

MeetingInfoPopUp::MeetingInfoPopUp(QWidget *parent) : PopUpContainer(parent)
{
    setStyle(QStringLiteral("backgroundAlpha"), 0.0);
    viewStates =
        new ViewStates(this, {QStringLiteral("phone"), QStringLiteral("tablet")}, QStringLiteral("phone"));

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("meetingInfoContent"));
    auto *column = new QVBoxLayout(m_content);

    m_scroll = new QScrollArea(m_content);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the text column follow the width of the scroll area, which the word-wrapped labels need
    // to break their lines.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    AssetScrollerSkin::dress(m_scroll, DeviceMetrics::current().scaleFactor());
    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);

    m_heading = plainLabel(texts, QStringLiteral("heading"));
    m_heading->setText(tr("Broadcast details"));
    meetingTitle = new OneLineLabel(texts);
    meetingTitle->setObjectName(QStringLiteral("meetingTitle"));
    meetingTitle->setTextFormat(Qt::PlainText);
    description = plainLabel(texts, QStringLiteral("description"));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    meetingType = plainLabel(texts, QStringLiteral("meetingType"));

    timeBlock = new QWidget(texts);
    timeBlock->setObjectName(QStringLiteral("timeBlock"));
    auto *timeRow = new QHBoxLayout(timeBlock);
    timeRow->setContentsMargins(0, 0, 0, 0);
    m_timeCaption = plainLabel(timeBlock, QStringLiteral("timeCaption"));
    m_timeCaption->setText(tr("Starts at:"));
    m_timeCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    meetingTime = plainLabel(timeBlock, QStringLiteral("meetingTime"));
    meetingTime->setWordWrap(true);
    timeRow->addWidget(m_timeCaption, 0, Qt::AlignTop);
    timeRow->addWidget(meetingTime, 1);
    timeBlock->hide();

    textColumn->addWidget(m_heading);
    textColumn->addWidget(meetingTitle);
    textColumn->addWidget(description);
    textColumn->addWidget(meetingType);
    textColumn->addWidget(timeBlock);
    // Takes up the spare height, so that short texts stay together at the top.
    textColumn->addStretch(1);
    m_scroll->setWidget(texts);
    column->addWidget(m_scroll, 1);

    auto *buttons = new QHBoxLayout;
    joinButton = new SkinnableButton(SkinnableButton::Kind::PushButton, m_content);
    joinButton->setObjectName(QStringLiteral("joinButton"));
    joinButton->setSkin(new LoginButtonSkin);
    joinButton->setLabel(tr("Join broadcast"));
    joinButton->setStyle(QStringLiteral("color"), QColor(Qt::white));
    cancelButton = new SkinnableButton(SkinnableButton::Kind::PushButton, m_content);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setSkin(new LoginButtonSkin);
    cancelButton->setLabel(tr("Cancel"));
    cancelButton->setStyle(QStringLiteral("color"), QColor(Qt::white));
    // Shifts the skin's green towards a quiet grey-blue for the secondary button.
    cancelButton->setStyle(QStringLiteral("chromeColor"), QColor(219, 159, 255));
    buttons->addStretch(1);
    buttons->addWidget(joinButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    column->addLayout(buttons);

    m_content->setStyleSheet(QStringLiteral("QLabel { color: white; }"
                                            "QLabel#heading { color: #a9c4dc; }"));

    connect(joinButton, &SkinnableButton::clicked, this, &MeetingInfoPopUp::joinClicked);
    connect(cancelButton, &SkinnableButton::clicked, this, [this] { close(); });

    // The state is set before the signal is connected, so the explicit applyState() call below is
    // the one that does the first set-up, on phone and tablet alike.
    if (DeviceMetrics::current().isTablet())
        viewStates->setCurrentState(QStringLiteral("tablet"));
    connect(viewStates, &ViewStates::currentStateChanged, this, &MeetingInfoPopUp::applyState);
    applyState();
}

QString MeetingInfoPopUp::formatString(const QString &text, int limit)
{
    // The dots come on top of the limit: with a limit of 10, "Quarterly update" becomes "Quarterly
    // ..." with 13 characters. A text of exactly the limit is left whole.
    if (text.size() > limit)
        return text.left(limit) + QStringLiteral("...");
    return text;
}

QString MeetingInfoPopUp::formatTime(const QDateTime &instant, const QTimeZone &zone)
{
    // The offset is taken at the given instant, so daylight saving time is included. For 14:05:00
    // UTC in a zone 3.5 hours behind, it is -210 minutes and the result is "10:35:00 GMT-0330".
    const int offsetMinutes = zone.offsetFromUtc(instant) / 60;
    // The sign is written separately, because division and remainder of a negative number are
    // negative or zero in C++: -210 % 60 is -30, which would put a second minus into the text.
    const int magnitude = std::abs(offsetMinutes);
    return instant.toTimeZone(zone).toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" GMT") +
           (offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1%2")
               .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
               .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

QTimeZone MeetingInfoPopUp::deviceTimeZone()
{
    return zoneForTest() ? *zoneForTest() : QTimeZone::systemTimeZone();
}

void MeetingInfoPopUp::setTimeZoneForTest(const std::optional<QTimeZone> &zone)
{
    zoneForTest() = zone;
}

void MeetingInfoPopUp::setMeeting(const std::optional<Meeting> &meeting)
{
    // An empty argument leaves the labels and the stored meeting as they were; it does not clear
    // them.
    if (!meeting)
        return;
    m_meeting = meeting;
    meetingTitle->setText(formatString(meeting->title, TITLE_CUTOFF));
    description->setText(formatString(meeting->description, DESCRIPTION_CUTOFF));
    // An invalid start time is what marks a meeting as unscheduled. The time block is then hidden,
    // so a time left in it from an earlier meeting does not show.
    if (meeting->startTime.isValid()) {
        meetingType->setText(SCHEDULED_MEETING_TYPE);
        // The first line is the start in the device's zone, the second the zone text that came
        // with the meeting.
        meetingTime->setText(formatTime(meeting->startTime, deviceTimeZone()) + QLatin1Char('\n') +
                             meeting->timeZone);
        timeBlock->show();
    } else {
        meetingType->setText(UNSCHEDULED_MEETING_TYPE);
        timeBlock->hide();
    }
}

void MeetingInfoPopUp::joinClicked()
{
    // The pop-up starts closing before listeners hear of the join. This object and m_meeting are
    // still used afterwards, so close() must not destroy the pop-up at once.
    close();
    JoinBroadcastEvent event(JoinBroadcastEvent::JOIN_BROADCAST);
    // If no meeting was ever set, the event goes out with its default meeting.
    if (m_meeting)
        event.meeting = *m_meeting;
    // The event lives on the stack, so a listener that needs the meeting later has to copy it.
    EventDispatcher::dispatchEvent(this, event);
}

void MeetingInfoPopUp::applyState()
{
    const bool tablet = viewStates->currentState() == QLatin1String("tablet");
    setPixelFont(m_heading, tablet ? 22 : 17);
    setPixelFont(meetingTitle, tablet ? 35 : 26, true);
    setPixelFont(description, tablet ? 25 : 18);
    setPixelFont(meetingType, tablet ? 22 : 17, true);
    setPixelFont(m_timeCaption, tablet ? 22 : 17);
    setPixelFont(meetingTime, tablet ? 22 : 17);
    for (SkinnableButton *b : {joinButton, cancelButton}) {
        setPixelFont(b, tablet ? 19 : 18, true);
        // The caption drawn by a skin is a label of its own and needs the font too. Skins of
        // another class, or without such a label, are passed over.
        if (auto *skin = qobject_cast<ButtonSkinBase *>(b->skin()))
            if (QLabel *caption = skin->labelDisplay())
                setPixelFont(caption, tablet ? 19 : 18, true);
        b->setFixedHeight(tablet ? 80 : DeviceMetrics::current().scaledInt(70));
    }
    // Phone and tablet backgrounds differ at the same size, and paintEvent compares sizes alone,
    // so the old bitmap has to be dropped here.
    m_background = QPixmap();
    // Called without an event to recompute the geometry for the new state; resizeEvent skips the
    // base class when the pointer is null.
    resizeEvent(nullptr);
    update();
}

void MeetingInfoPopUp::resizeEvent(QResizeEvent *event)
{
    if (event)
        PopUpContainer::resizeEvent(event);
    const bool tablet = viewStates->currentState() == QLatin1String("tablet");
    // On a tablet the content is a centred column: a width of 1000 gives 750 pixels starting at x
    // = 125. On a phone it takes the full width.
    const int contentWidth = tablet ? qRound(width() * 0.75) : width();
    const DeviceMetrics metrics = DeviceMetrics::current();
    const int side = tablet ? 32 : metrics.scaledInt(24);
    const int top = tablet ? 40 : metrics.scaledInt(24);
    m_content->setGeometry((width() - contentWidth) / 2, 0, contentWidth, height());
    m_content->layout()->setContentsMargins(side, top, side, top);
    const int buttonWidth = qRound(width() * (tablet ? 0.35 : 0.42));
    joinButton->setFixedWidth(buttonWidth);
    cancelButton->setFixedWidth(buttonWidth);
    // A null pixmap has the size 0 by 0, which makes the next paintEvent build the bitmap anew.
    m_background = QPixmap();
}

void MeetingInfoPopUp::paintEvent(QPaintEvent *)
{
    // The whole surface is painted from one cached bitmap, remade only when the size changes.
    if (m_background.size() != size()) {
        m_background = QPixmap(size());
        // A new pixmap holds undefined pixels. Clearing it also keeps the areas beside the
        // tablet's content column see-through.
        m_background.fill(Qt::transparent);
        QPainter p(&m_background);
        const bool tablet = viewStates->currentState() == QLatin1String("tablet");
        if (tablet) {
            // No scrim (background alpha 0): only the content column is painted over the list.
            p.fillRect(m_content->geometry(), QColor(0x23, 0x37, 0x4c, 240));
        } else {
            p.drawPixmap(rect(), AssetConstants::IMAGE_BLUEBLUR_BACKGROUND_PHONE().pixmap(
                                     size(), Qt::KeepAspectRatioByExpanding));
            p.fillRect(rect(), QColor(0x10, 0x1c, 0x28, 150));
        }
    }
    // The painter on the bitmap has gone out of scope by now, so the bitmap is no longer being
    // painted on when it is drawn.
    QPainter(this).drawPixmap(0, 0, m_background);
}
