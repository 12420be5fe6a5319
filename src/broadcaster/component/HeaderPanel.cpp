/*
 * Draws the header band and arranges, from right to left, the control bar, the on-air group and
 * the title, which gets the room that is left. The constructor leaves the light hidden and the
 * state at "view"; init() then reads the title and role, and builds the control bar for a host or
 * candidate. enableOnAirDisp starts a fade that restarts itself from its own completion for as
 * long as m_fading is set. Position changes go through layoutParts, which init() and each resize
 * call.
 */
#include "broadcaster/component/HeaderPanel.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/AssetImage.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/DocumentListPopup.h"
#include "broadcaster/component/HostControlBar.h"
#include "broadcaster/component/InvitePopup.h"
#include "broadcaster/util/AppFonts.h"
#include "platform/ui/UiAnimation.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {
// Changes only the text colour in a copy of the label's palette, so its other colours stay as they
// were.
void whiteText(QLabel *label, const QFont &font)
{
    // The title is the host's text: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
}
} // namespace

HeaderPanel::HeaderPanel(const MeetingContext &context, QWidget *parent)
    : QWidget(parent), broadcastTitle(new QLabel(this)), onAirGroup(new QWidget(this)),
      onAir(new QLabel(onAirGroup)), onAirIcon(new QLabel(onAirGroup)), controlPanel(new QWidget(this)),
      m_context(context)
{
    setObjectName(QStringLiteral("headerPanel"));
    setFixedHeight(HEADER_HEIGHT);
    broadcastTitle->setObjectName(QStringLiteral("broadcastTitle"));
    onAir->setObjectName(QStringLiteral("onAir"));
    onAirIcon->setObjectName(QStringLiteral("onAirIcon"));
    controlPanel->setObjectName(QStringLiteral("controlPanel"));
    whiteText(broadcastTitle, AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, 17));
    broadcastTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    whiteText(onAir, AppFonts::font(AppFonts::OSWALD_BOLD, 15));
    onAir->setText(QStringLiteral("Broadcasting"));
    // Replaces the white that whiteText has just set, so it has to come after that call.
    QPalette red = onAir->palette();
    red.setColor(QPalette::WindowText, QColor(0xff, 0x7a, 0x6e));
    onAir->setPalette(red);
    onAir->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    onAirIcon->setAlignment(Qt::AlignCenter);
    // The label and the light fade together.
    fadeEffect = new QGraphicsOpacityEffect(onAirGroup);
    fadeEffect->setObjectName(QStringLiteral("fadeEffect"));
    fadeEffect->setOpacity(1);
    // The effect sits on the group, not on the labels, so one opacity value covers both children.
    onAirGroup->setGraphicsEffect(fadeEffect);
    // Hidden until the broadcast is on air.
    onAir->hide();
    onAirIcon->hide();
    layoutParts();
}

void HeaderPanel::init()
{
    const BroadcasterConfig *config = m_context.config;
    if (config) {
        broadcastTitle->setText(config->broadcastTitle);
        // The tooltip keeps the whole title. layoutParts shortens from it, because the label's own
        // text may already have been cut.
        broadcastTitle->setToolTip(config->broadcastTitle);
    }
    const int role = m_context.role();
    if (role != AppConstants::ROLE_TYPE_HOST && role != AppConstants::ROLE_TYPE_CANDIDATE) {
        m_state = STATE_VIEW;
        return;
    }
    m_state = STATE_INTERACT;
    // Built once: a further init() keeps the bar and only adjusts its width and buttons.
    if (!navigation) {
        navigation = new HostControlBar(m_context, controlPanel);
        navigation->setObjectName(QStringLiteral("navigation"));
        auto *row = new QHBoxLayout(controlPanel);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(navigation);
    }
    const bool host = role == AppConstants::ROLE_TYPE_HOST;
    navigation->setEnableHostControl(host);
    // A fixed width also sets the maximum width, which layoutParts reads as the bar's width, so
    // this must come before that call.
    controlPanel->setFixedWidth(host ? HOST_BAR_WIDTH : CANDIDATE_BAR_WIDTH);
    navigation->show();
    layoutParts();
}

void HeaderPanel::enbaleAssetControl()
{
    if (navigation)
        navigation->enbaleAssetControl();
}

bool HeaderPanel::isOnAirShown() const
{
    // isHidden reports the light's own flag, so the answer is right even while the header itself
    // is not on screen.
    return !onAirIcon->isHidden();
}

bool HeaderPanel::isFading() const
{
    return m_fading;
}

void HeaderPanel::enableOnAirDisp(bool shown)
{
    onAir->setVisible(shown);
    onAirIcon->setVisible(shown);
    if (shown) {
        // A repeated call while the fade runs must not start a second chain of animations.
        if (!m_fading) {
            m_fading = true;
            fade(true);
        }
        return;
    }
    // Cleared before the animation is stopped, so a completion callback that still runs finds the
    // flag off and does not start the next half.
    m_fading = false;
    if (UiAnimation *a = UiAnimation::running(fadeEffect, "opacity"))
        a->stop();
    // Stopping can leave any opacity between 0.25 and 1; the next showing has to start fully
    // visible.
    fadeEffect->setOpacity(1);
}

// Runs one half of the cycle and calls itself with the direction reversed when that half ends. A
// full cycle goes from 1 to 0.25 and back in 2 x 800 = 1600 ms.
void HeaderPanel::fade(bool down)
{
    // Down and up again for as long as the display shows.
    UiAnimation::animate(fadeEffect, "opacity", down ? FADE_LOW : 1.0, FADE_MS, 0, QEasingCurve::InOutQuad,
                         [this, down] {
                             if (m_fading)
                                 fade(!down);
                         });
}

void HeaderPanel::resizeEvent(QResizeEvent *)
{
    layoutParts();
}

void HeaderPanel::layoutParts()
{
    const int h = height() > 0 ? height() : HEADER_HEIGHT;
    const int margin = 10;
    // For a host in a header 1000 wide and 33 high, the bar takes 300 and starts at 695. The
    // on-air group ends at 690; with a label 90 wide it needs 90 + 6 + 50 = 146 and starts at 544.
    // The title then runs from 10 to 534.
    const int barWidth = m_state == STATE_INTERACT ? controlPanel->maximumWidth() : 0;
    controlPanel->setVisible(m_state == STATE_INTERACT);
    if (m_state == STATE_INTERACT)
        controlPanel->setGeometry(width() - barWidth - margin / 2, 0, barWidth, h);
    const int iconSide = h - 8;
    const int onAirWidth = onAir->sizeHint().width();
    const int right = width() - barWidth - margin;
    // The room is reserved even while the label and light are hidden, so the title does not change
    // width when the broadcast goes on air.
    const int groupWidth = onAirWidth + 6 + iconSide * 2;
    onAirGroup->setGeometry(right - groupWidth, 0, groupWidth, h);
    onAir->setGeometry(0, 0, onAirWidth, h);
    onAirIcon->setGeometry(onAirWidth + 6, 4, iconSide * 2, iconSide);
    onAirIcon->setPixmap(AssetConstants::IMAGE_ONAIR_ON().pixmap(onAirIcon->size()));
    const int titleRight = onAirGroup->x() - margin;
    broadcastTitle->setGeometry(margin, 0, qMax(0, titleRight - margin), h);
    // A title too long for its room ends with an ellipsis rather than being cut off.
    const QString full = broadcastTitle->toolTip();
    if (!full.isEmpty())
        broadcastTitle->setText(
            broadcastTitle->fontMetrics().elidedText(full, Qt::ElideRight, broadcastTitle->width()));
}

void HeaderPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient band(0, 0, 0, height());
    band.setColorAt(0, QColor(0x2a, 0x41, 0x58));
    band.setColorAt(1, QColor::fromRgb(AppConstants::ACCENT_COLOR_DARK));
    p.fillRect(rect(), band);
    p.setPen(QColor(0x4f, 0x86, 0xb0));
    // The last pixel row is height() - 1; a line at height() would fall outside the widget.
    p.drawLine(0, height() - 1, width(), height() - 1);
}
