/*
 * Builds the settings panel in code and ties each of its two switches to a permission control of
 * its own. The switches first take their values from the configuration and are bound to their
 * controls afterwards. From then on a flip goes straight to the control, which disables the
 * switch, enables it or turns it back through the callbacks given in bind. Closing the pop-up
 * deletes it together with its controls, which are its children.
 */
#include "broadcaster/component/AudienceSettings.h"

#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AudiencePermissionControl.h"
#include "broadcaster/skin/ToggleSwitchSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ClientContext.h"
#include "platform/ui/ToggleSwitch.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

AudienceSettings::AudienceSettings(QWidget *parent, ClientContext *context)
    : PopUpContainer(parent), m_context(context ? context : ClientContext::application())
{
    setObjectName(QStringLiteral("audienceSettings"));
    setStyle(QStringLiteral("backgroundAlpha"), 0.0);
    const double scale = m_context->scaleFactor();
    // Scales a design size and drops the fraction: at a scale of 1.25, 22 becomes 27 and not 27.5.
    auto px = [scale](double v) { return int(v * scale); };

    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(px(10), px(10), px(10), px(10));
    auto *panel = new QFrame(content);
    m_panel = panel;
    panel->setObjectName(QStringLiteral("settingsPanel"));
    panel->setStyleSheet(QStringLiteral("#settingsPanel { background: #ffffff; border-radius: 4px; }"));
    auto *shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setBlurRadius(px(16));
    shadow->setOffset(0, px(3));
    shadow->setColor(QColor(0, 0, 0, 110));
    panel->setGraphicsEffect(shadow);
    // The pop-up itself is transparent, so on a wide screen the panel keeps a readable width in
    // its middle rather than stretching the rows apart.
    panel->setMaximumWidth(px(760));
    // The panel alone has a stretch factor, so it takes the whole width up to its maximum; what is
    // left beyond that goes equally to the two empty sides.
    auto *middle = new QHBoxLayout;
    middle->addStretch(0);
    middle->addWidget(panel, 1);
    middle->addStretch(0);
    // The card is as tall as its rows and centred in the box its opener gives.
    outer->addStretch(1);
    outer->addLayout(middle);
    outer->addStretch(1);

    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(px(22), px(14), px(14), px(22));
    column->setSpacing(px(10));
    auto *titleRow = new QHBoxLayout;
    auto *title = new QLabel(tr("Audience Settings"), panel);
    title->setFont(AppFonts::font(QStringLiteral("HelveticaNeueBold"), 24 * scale));
    title->setStyleSheet(QStringLiteral("color: #3b607d;"));
    titleRow->addWidget(title, 1);
    auto *close = new QToolButton(panel);
    close->setObjectName(QStringLiteral("closeImage"));
    close->setIcon(AssetConstants::ICON_CLOSE().icon());
    close->setIconSize(QSize(px(24), px(24)));
    // The fixed side is twice the 18 used as the corner radius in the style below, which makes the
    // badge a circle.
    close->setFixedSize(px(36), px(36));
    close->setCursor(Qt::PointingHandCursor);
    // The close picture is drawn white: it sits on a round badge of the app's accent colour.
    close->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: #3b607d; border-radius: %1px; }"
                       "QToolButton:pressed { background: #23374c; }")
            .arg(px(18)));
    m_closeButton = close;
    titleRow->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    auto *rule = new QFrame(panel);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #dfe3e7;"));
    column->addWidget(rule);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(px(16));
    grid->setVerticalSpacing(px(22));
    // Adds one line to the grid, text on the left and switch on the right, and returns the switch
    // so that the caller can keep and name it. The captures are by reference, so it can be used
    // only inside this constructor.
    auto addRow = [&](int row, const QString &text) {
        auto *label = new QLabel(text, panel);
        label->setWordWrap(true);
        label->setFont(AppFonts::font(QStringLiteral("HelveticaNeueLight"), 21 * scale));
        label->setStyleSheet(QStringLiteral("color: #4a5a68;"));
        grid->addWidget(label, row, 0);
        auto *sw = new ToggleSwitch(panel);
        new ToggleSwitchSkin(sw, scale);
        sw->setFixedSize(sw->sizeHint());
        grid->addWidget(sw, row, 1, Qt::AlignRight | Qt::AlignVCenter);
        return sw;
    };
    m_audienceChatControl = addRow(0, tr("Audience may chat in public"));
    m_audienceChatControl->setObjectName(QStringLiteral("audienceChatControl"));
    m_attendeeListControl = addRow(1, tr("Audience may see the attendee list"));
    m_attendeeListControl->setObjectName(QStringLiteral("attendeeListControl"));
    // The text column takes all the spare width, which keeps the switches at the panel's right
    // edge and lets long text wrap.
    grid->setColumnStretch(0, 1);
    column->addSpacing(px(6));
    column->addLayout(grid);
    setContent(content);

    // The switches start at the permissions as they stand.
    if (const BroadcasterConfig *config = m_context->configuration()) {
        m_audienceChatControl->setSelected(config->allowPublicChats());
        m_attendeeListControl->setSelected(config->allowPublicAttendeeList());
    }

    // This has to follow the setSelected calls above: with changed connected earlier, loading the
    // present permissions could pass for a flip by the user and start a request.
    auto bind = [this](AudiencePermission::Kind kind, ToggleSwitch *sw) {
        QPointer<ToggleSwitch> guarded(sw);
        // The pop-up is passed as the owner, so it is the parent of the control and the widget
        // over which a failure message opens.
        auto *change = new AudiencePermissionControl(
            kind, this, m_context,
            [guarded](bool enabled) {
                if (guarded)
                    guarded->setEnabled(enabled);
            },
            [guarded]() {
                // Inverting is enough to restore the old value: the switch has been disabled since
                // the request started, so the user cannot have moved it again. A flip to on that
                // failed finds isSelected() true and sets false.
                if (guarded)
                    guarded->setSelected(!guarded->isSelected());
            });
        connect(sw, &ToggleSwitch::changed, change, &AudiencePermissionControl::flipped);
        return change;
    };
    m_chatChange = bind(AudiencePermission::PublicChat, m_audienceChatControl);
    m_listChange = bind(AudiencePermission::PublicAttendeeList, m_attendeeListControl);
    // The local button named close hides the inherited close(), so the method is called through
    // this.
    connect(close, &QToolButton::clicked, this, [this]() { this->close(); });
    // Each opening makes a new one; a request still on its way sets its flag and sends its call
    // without this pop-up.
    connect(this, &PopUpContainer::closed, this, &QObject::deleteLater);
}

// A view of 1000 by 800 gives a box of 900 by 360 at a scale factor of 1, and 900 by 280 at any
// other. The panel inside may be narrower than the box because of its maximum width.
void AudienceSettings::placeOver(const QWidget *view)
{
    AppUtil::center(this, view, 0.9, m_context->scaleFactor() != 1 ? 0.35 : 0.45);
}
