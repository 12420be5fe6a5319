/*
 * Builds the screens the panel tests run on: a main panel that places the host and candidate
 * windows, and a client window that stacks a title band, that panel and a strip. Entering a state
 * creates its panel if needed, switches visibility and lays out again; resizing and the candidate
 * window's coming or going lead to the same layout routine. All geometry is computed by hand, with
 * no Qt layouts, so sizes follow directly from the widget size and the device kind.
 */
#include "PanelHarness.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/util/AppFonts.h"

#include <QEvent>
#include <QPainter>

HarnessMainPanel::HarnessMainPanel(const MeetingContext &context, QWidget *parent)
    : StreamVideoTemplate(parent)
{
    setContext(context);
    m_host = new VideoWindow(this);
    m_host->setObjectName(QStringLiteral("hostWindow"));
    m_host->setScaleMode(QStringLiteral("letterbox"));
    m_candidate = new VideoWindow(this);
    m_candidate->setObjectName(QStringLiteral("candidateWindow"));
    m_candidate->setScaleMode(QStringLiteral("letterbox"));
    m_candidate->setShowControl(context.role() == AppConstants::ROLE_TYPE_HOST);
    m_candidate->hide();
    // Installed after hide(), so that first hide does not run the layout while the panel is still
    // being built.
    m_candidate->installEventFilter(this);
}

// Watches the ToParent events because Qt sends them on an explicit show or hide even while the
// panel itself is not on screen.
bool HarnessMainPanel::eventFilter(QObject *watched, QEvent *e)
{
    // The candidate window comes and goes with the state: lay out again.
    if (watched == m_candidate && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
        layoutParts();
    return StreamVideoTemplate::eventFilter(watched, e);
}

// Each state panel is made once and then only shown or hidden, so its pointer is null until its
// state is first entered. The host window shows in every state but these two. The candidate window
// is left as it is.
void HarnessMainPanel::enterState(const QString &state)
{
    if (state == QLatin1String("standby") && !m_standby) {
        m_standby = new BroadcastStandByPanel(this, context().config);
        m_standby->setObjectName(QStringLiteral("standbyWindow"));
    }
    if (state == QLatin1String("document") && !m_document) {
        m_document = new DocumentSharePanel(this);
        m_document->setObjectName(QStringLiteral("documentWindow"));
    }
    const bool standby = state == QLatin1String("standby"), document = state == QLatin1String("document");
    if (m_standby)
        m_standby->setVisible(standby);
    if (m_document)
        m_document->setVisible(document);
    m_host->setVisible(!standby && !document);
    layoutParts();
}

void HarnessMainPanel::resizeEvent(QResizeEvent *)
{
    layoutParts();
}

void HarnessMainPanel::layoutParts()
{
    const QRect area = rect().adjusted(8, 8, -8, -8);
    // State panels fill the whole widget without the margin. Being created later, they are stacked
    // above the two video windows and cover them.
    if (m_standby)
        m_standby->setGeometry(rect());
    if (m_document)
        m_document->setGeometry(rect());
    // isHidden() reports the explicit hide, so this is right even before the panel is shown, when
    // isVisible() would be false.
    const bool two = !m_candidate->isHidden();
    const int gap = two ? 8 : 0;
    const int slotWidth = two ? (area.width() - gap) / 2 : area.width();
    // Fits by width first, then by height if that is too tall. At 800x400 with both windows the
    // area is 784x384, each slot is 388 wide and at 4:3 the height is 291, which fits. The pair
    // then starts at x 8, y 54.
    int w = slotWidth, h = int(w / VIDEO_ASPECT_RATIO);
    if (h > area.height()) {
        h = area.height();
        w = int(h * VIDEO_ASPECT_RATIO);
    }
    const int total = two ? 2 * w + gap : w;
    const int x = area.x() + (area.width() - total) / 2, y = area.y() + (area.height() - h) / 2;
    m_host->setGeometry(x, y, w, h);
    m_candidate->setGeometry(x + w + gap, y, w, h);
}

void HarnessMainPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x0f, 0x18, 0x22));
}

ClientHarness::ClientHarness(const MeetingContext &context, const QString &title, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    m_role = new QLabel(this);
    m_role->setTextFormat(Qt::PlainText);
    m_role->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_role->setStyleSheet(QStringLiteral("color: #9fb6c8;"));
    const int role = context.role();
    m_role->setText(role == AppConstants::ROLE_TYPE_HOST ? QStringLiteral("Host: ") + context.config->userName
                    : role == AppConstants::ROLE_TYPE_CANDIDATE
                        ? QStringLiteral("Candidate: ") + context.config->userName
                        : QStringLiteral("Audience: ") + context.config->userName);
    m_main = new HarnessMainPanel(context, this);
    if (role != AppConstants::ROLE_TYPE_AUDIENCE) {
        m_strip = new VideoConferencePanel(this);
        m_strip->setContext(context);
    }
    // Comes last because it sets fonts and geometry on the labels, the main panel and the strip,
    // which must exist by then.
    setDevice(context.isTablet());
}

void ClientHarness::setDevice(bool tablet)
{
    m_tablet = tablet;
    m_title->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, tablet ? 34 : 22));
    m_role->setFont(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, tablet ? 28 : 17));
    resize(tablet ? QSize(1920, 1200) : QSize(480, 800));
    // Qt holds back the resize event of a hidden widget and sends none if the size is unchanged,
    // so the layout is run directly. The handler does not use its event, which is why null will
    // do.
    resizeEvent(nullptr);
}

void ClientHarness::resizeEvent(QResizeEvent *)
{
    const int bar = m_tablet ? 96 : 56;
    const int stripHeight = m_strip ? (m_tablet ? 300 : 130) : 0;
    m_title->setGeometry(16, 0, width() / 2, bar);
    m_role->setGeometry(width() / 2, 0, width() / 2 - 16, bar);
    // A tablet gives the main panel what the band and strip leave: 1200 - 96 - 300 = 804. On a
    // phone the height follows the width: 480 * 3 / 4 + 16 = 376, where 16 covers the main panel's
    // two 8-pixel margins.
    const int mainHeight = m_tablet ? height() - bar - stripHeight : width() * 3 / 4 + 16;
    m_main->setGeometry(0, bar, width(), mainHeight);
    if (m_strip)
        m_strip->setGeometry(0, bar + mainHeight, width(), stripHeight);
}

void ClientHarness::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x17, 0x24, 0x31));
    // Must match the band height in resizeEvent(), or the painted band and the main panel no
    // longer meet.
    const int bar = m_tablet ? 96 : 56;
    p.fillRect(QRect(0, 0, width(), bar), QColor(0x3b, 0x60, 0x7d));
}
