/*
 * Shows a broadcast's title and start time with a countdown in four boxes, under a picture that
 * shrinks to fit. The constructor builds the widgets, connects the countdown and then calls
 * init(), which reads the configuration and starts both timer and countdown. Each tick steps the
 * countdown, whose figuresChanged signal fills the boxes, and the timer stops once the count has
 * ended. On a tablet init() also switches once to larger sizes, and resizeEvent works out the
 * boxes and picture from the space at hand.
 */
#include "broadcaster/component/BroadcastStandByPanel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/TimeBox.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/UiTimer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

BroadcastStandByPanel::BroadcastStandByPanel(QWidget *parent, BroadcasterConfig *config)
    : QWidget(parent), m_config(config), m_imgCls_1(&AssetConstants::IMAGE_STANDBY_TOWER())
{
    const double sf = ApplicationCache::scaleFactor();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(int(10 * sf), int(10 * sf), int(10 * sf), int(10 * sf));
    column->setSpacing(int(4 * sf));

    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setObjectName(QStringLiteral("standbyPicture"));
    m_standbyTitle = new QLabel(this);
    m_standbyTitle->setObjectName(QStringLiteral("standbyTitle"));
    m_standbyTitle->setTextFormat(Qt::PlainText);
    m_standbyTitle->setAlignment(Qt::AlignCenter);
    m_standbyTitle->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, 28 * sf));
    m_standbyTitle->setStyleSheet(QStringLiteral("color: white;"));
    m_scheduleTime = new QLabel(this);
    m_scheduleTime->setObjectName(QStringLiteral("scheduleTime"));
    m_scheduleTime->setTextFormat(Qt::PlainText);
    m_scheduleTime->setAlignment(Qt::AlignCenter);
    m_scheduleTime->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, 18 * sf));
    m_scheduleTime->setStyleSheet(QStringLiteral("color: #d7e3ec;"));
    m_spacer = new QWidget(this);
    m_spacer->setObjectName(QStringLiteral("spacer"));
    m_spacer->setFixedHeight(int(10 * sf));

    m_boxes = new QWidget(this);
    auto *row = new QHBoxLayout(m_boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(8 * sf));
    const char *captions[] = {"Days", "Hours", "Minutes", "Seconds"};
    // Holds the addresses of the member pointers, so the loop can assign each new box to its
    // member.
    TimeBox **boxes[] = {&m_days, &m_hours, &m_mins, &m_secs};
    for (int i = 0; i < 4; ++i) {
        auto *box = new TimeBox(m_boxes);
        box->boxText = QLatin1String(captions[i]);
        box->setObjectName(QString::fromLatin1(captions[i]).toLower());
        box->setTime(QStringLiteral("00"));
        box->setMinimumSize(40, 52);
        row->addWidget(box, 1);
        *boxes[i] = box;
    }
    // The loop named the boxes after their captions in lower case; here "minutes" and "seconds"
    // become "mins" and "secs", while "hours" stays as the loop set it.
    m_days->setObjectName(QStringLiteral("days"));
    m_mins->setObjectName(QStringLiteral("mins"));
    m_secs->setObjectName(QStringLiteral("secs"));

    column->addStretch(1);
    column->addWidget(m_picture);
    column->addWidget(m_standbyTitle);
    column->addWidget(m_scheduleTime);
    column->addWidget(m_spacer);
    column->addWidget(m_boxes, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // Connected before the first init(), so that figures reported while the countdown starts
    // already reach the boxes.
    connect(&m_countdown, &StandByCountdown::figuresChanged, this,
            [this](const StandByCountdown::Figures &f) {
                m_days->setTime(f.days);
                m_hours->setTime(f.hours);
                m_mins->setTime(f.mins);
                m_secs->setTime(f.secs);
            });
    // Its own start once made; the main panel starts it again right after.
    init();
}

// The panel's own configuration goes first, then the application's. The result can be null, and
// init() then keeps the title and start time it had.
BroadcasterConfig *BroadcastStandByPanel::config() const
{
    return m_config ? m_config.data() : ApplicationCache::configuration();
}

void BroadcastStandByPanel::init(QObject *)
{
    BroadcasterConfig *c = config();
    if (c) {
        m_standbyTitle->setText(c->broadcastTitle);
        _localStartTime = c->broadcastStartTime;
    }
    m_scheduleTime->setText(SCHEDULED_FOR + StandByCountdown::formatStartTime(_localStartTime));
    // One timer per panel: a new start replaces the running count.
    if (!_timer) {
        // The timer is made and connected only once; connecting at every init() would run several
        // steps per tick.
        _timer = new UiTimer(this);
        _timer->setSingleShot(false);
        _timer->setInterval(TICK_MS);
        connect(_timer, &UiTimer::timeout, this, &BroadcastStandByPanel::setFormattedTime);
    }
    _timer->stop();
    _timer->start();
    ++m_timerStarts;
    m_countdown.start(_localStartTime);
    // A countdown that is already over when started needs no ticks, so the timer just started is
    // stopped again.
    if (m_countdown.isFinished())
        _timer->stop();
    // The state is checked so that the larger sizes are applied only at the first init() on a
    // tablet; nothing here goes back from that state.
    if (c && DeviceMetrics(c->deviceType(), ApplicationCache::scaleFactor()).isTablet() &&
        m_state != QLatin1String("tablet")) {
        m_state = QStringLiteral("tablet");
        applyState();
    }
}

void BroadcastStandByPanel::setFormattedTime()
{
    ++m_ticks;
    if (!m_countdown.step() && _timer)
        _timer->stop();
}

void BroadcastStandByPanel::stopTimer()
{
    if (_timer)
        _timer->stop();
}

bool BroadcastStandByPanel::isTimerRunning() const
{
    return _timer && _timer->isActive();
}

void BroadcastStandByPanel::applyState()
{
    const double sf = ApplicationCache::scaleFactor();
    m_spacer->setFixedHeight(int(25 * sf));
    m_scheduleTime->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, 25 * sf));
    m_standbyTitle->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, 40 * sf));
    m_boxes->layout()->setSpacing(int(15 * sf));
    for (TimeBox *b : {m_days, m_hours, m_mins, m_secs}) {
        b->circleLabelWidth = int(180 * sf);
        b->circleLabelFontSize = int(60 * sf);
    }
    // The new label width limits the box size, so the layout is worked out again at once. The
    // handler ignores its event, which is why null will do.
    resizeEvent(nullptr);
}

void BroadcastStandByPanel::resizeEvent(QResizeEvent *)
{
    // The figures share the width; the picture takes what the column leaves.
    const bool tablet = m_state == QLatin1String("tablet");
    // The four boxes share the width less 60 for margins and gaps, capped by the label width and
    // never below 40. With a width of 500 and a cap of 180, each box is 110 wide and 110 + 27 =
    // 137 high.
    const int boxWidth = qMax(40, qMin(m_days->circleLabelWidth, (width() - 60) / 4));
    for (TimeBox *b : {m_days, m_hours, m_mins, m_secs})
        b->setFixedSize(boxWidth, boxWidth + qMax(20, boxWidth / 4));
    const QSize pictureBox = tablet ? QSize(350, 364) : QSize(170, 176);
    // This reads the height the boxes have just been given, so it must follow the loop above. The
    // outer qMax keeps a panel too low for its texts from giving a negative room.
    const int room = qMax(0, height() - m_days->height() - m_standbyTitle->sizeHint().height() -
                                 m_scheduleTime->sizeHint().height() - m_spacer->height() - 60);
    // The picture keeps its proportions and is never enlarged: with 88 left for a height of 176, k
    // is 0.5 and 170 by 176 becomes 85 by 88.
    const double k = qMin(1.0, double(room) / pictureBox.height());
    const QSize shown(int(pictureBox.width() * k), int(pictureBox.height() * k));
    // Below a height of 24 the picture is hidden, leaving its place to the texts and figures.
    m_picture->setVisible(shown.height() >= 24);
    if (m_picture->isVisible())
        m_picture->setPixmap(m_imgCls_1->pixmap(shown));
}

void BroadcastStandByPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x2c, 0x46, 0x61));
    g.setColorAt(1, QColor(0x16, 0x23, 0x33));
    p.fillRect(rect(), g);
}
