/*
 * Builds and runs a video player's skin from a set of feature flags. attached() creates the widget
 * tree once and registers the parts; stateChanged() then swaps control skins if the look changes,
 * restacks, recolours and lays out again. m_fullScreenLook is the shared switch that the colours,
 * the chrome tint and the geometry read, so it must be set before they run. Shadow and border are
 * state elements of the normal states, so code using them checks for null. The video area, the
 * strip and the close button are placed by hand in layout(), while a row layout arranges the
 * controls inside the strip.
 */
#include "broadcaster/skin/asset/VideoPlayerSkinBase.h"

#include "broadcaster/component/asset/ScrubBar.h"
#include "broadcaster/component/asset/VideoFrameDisplay.h"
#include "broadcaster/component/asset/VolumeBar.h"
#include "broadcaster/skin/asset/AssetCloseButtonSkin.h"
#include "broadcaster/skin/asset/AssetFullScreenButtonSkin.h"
#include "broadcaster/skin/asset/AssetPlayPauseButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrubBarSkin.h"
#include "broadcaster/skin/asset/AssetStopButtonSkin.h"
#include "broadcaster/skin/asset/AssetVolumeBarSkin.h"
#include "broadcaster/skin/asset/FullScreenPlayPauseButtonSkin.h"
#include "broadcaster/skin/asset/FullScreenScrubBarSkin.h"
#include "broadcaster/skin/asset/FullScreenVolumeBarSkin.h"
#include "broadcaster/skin/asset/PlayerDropShadow.h"
#include "broadcaster/util/AppFonts.h"
#include "platform/ui/SkinnableButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {
const QColor kTimeColour(0xc8, 0xcc, 0xd2);

// Writes a colour with its alpha for a style sheet, for example rgba(24,26,29,235), since
// QColor::name() by default drops the alpha.
QString rgba(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}
} // namespace

const QStringList &VideoPlayerSkinBase::skinStates()
{
    static const QStringList states = [] {
        const QStringList base{"uninitialized", "loading",   "ready",         "playing",
                               "paused",        "buffering", "playbackError", "disabled"};
        // The normal states come first and their full-screen twins follow in the same order; the
        // constructor depends on this when it takes the first eight.
        QStringList all = base;
        for (const QString &s : base)
            all << s + QStringLiteral("AndFullScreen");
        return all;
    }();
    return states;
}

VideoPlayerSkinBase::VideoPlayerSkinBase(const DeviceMetrics &metrics, const Features &features,
                                         QObject *parent)
    : Skin(parent), m_metrics(metrics), m_features(features)
{
    addStates(skinStates(), 0.5);
    setTintEnabled(true);
    if (m_features.dropShadowAndBorder) {
        // Must match the length of the base list in skinStates(); a state added there needs this
        // count changed too.
        const QStringList normal = skinStates().mid(0, 8);
        addStateElement(QStringLiteral("dropShadow"), normal,
                        [](QWidget *host) { return new PlayerDropShadow(host); });
        // m_area is still null here and is read only when the factory runs, which has to be after
        // attached() has created it, or the border would have no parent.
        addStateElement(QStringLiteral("border"), normal, [this](QWidget *) {
            auto *border = new QWidget(m_area);
            border->setObjectName(QStringLiteral("border"));
            border->setAttribute(Qt::WA_StyledBackground);
            return border;
        });
    }
}

// The name serves both as object name and as the key into raisedWhenFocused, so eventFilter() can
// later recognise the button by its object name.
SkinnableButton *VideoPlayerSkinBase::makeButton(const char *name, QWidget *parent, bool toggle)
{
    auto *b = new SkinnableButton(
        toggle ? SkinnableButton::Kind::ToggleButton : SkinnableButton::Kind::PushButton, parent);
    b->setObjectName(QLatin1String(name));
    // The button takes focus by the Tab key, not by a click.
    b->setFocusPolicy(Qt::TabFocus);
    const int side = m_metrics.scaledInt(m_metrics.isTablet() ? 34 : 40);
    b->setFixedSize(side, side);
    if (m_features.raisedWhenFocused.contains(QLatin1String(name))) {
        // Starts at the unfocused value; eventFilter() switches it between 0 and 1.
        b->setProperty("depth", 0);
        b->installEventFilter(this);
    }
    return b;
}

// Siblings created later lie above earlier ones, so the order here is also the stacking: video
// rectangle, display, then control strip, then the bordered container and the close button on it.
void VideoPlayerSkinBase::attached()
{
    SkinnableComponent *host = hostComponent();
    m_area = new QWidget(host);
    m_area->setObjectName(QStringLiteral("playerArea"));
    m_clipped = new QWidget(m_area);
    m_clipped->setObjectName(QStringLiteral("clippedGroup"));
    m_videoRect = new QWidget(m_clipped);
    m_videoRect->setObjectName(QStringLiteral("videoRectangle"));
    m_videoRect->setAttribute(Qt::WA_StyledBackground);
    m_videoRect->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_display = new VideoFrameDisplay(m_clipped);
    m_display->setTextPixelSize(int(m_metrics.fontSize(18)));

    m_strip = new QWidget(m_area);
    m_strip->setObjectName(QStringLiteral("controlStrip"));
    m_controls = new QWidget(m_strip);
    m_controls->setObjectName(QStringLiteral("playerControls"));
    m_controls->setAttribute(Qt::WA_StyledBackground);
    m_playPause = makeButton("playPauseButton", m_controls, true);
    // A click must not flip the button by itself.
    m_playPause->setAutoToggle(false);
    m_stop = makeButton("stopButton", m_controls, false);
    m_stop->setSkin(new AssetStopButtonSkin);
    m_scrub = new ScrubBar(m_controls);
    m_scrub->setFocusPolicy(Qt::NoFocus);
    const QFont timeFont = AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, m_metrics.fontSize(15));
    const auto makeLabel = [&](const char *name, const QString &text) {
        auto *l = new QLabel(text, m_controls);
        l->setObjectName(QLatin1String(name));
        l->setFont(timeFont);
        return l;
    };
    m_current = makeLabel("currentTimeDisplay", QStringLiteral("0:00"));
    m_divider = makeLabel("timeDivider", QStringLiteral("/"));
    m_duration = makeLabel("durationDisplay", QStringLiteral("0:00"));
    auto *row = new QHBoxLayout(m_controls);
    row->setContentsMargins(m_metrics.scaledInt(8), m_metrics.scaledInt(4), m_metrics.scaledInt(8),
                            m_metrics.scaledInt(4));
    row->setSpacing(m_metrics.scaledInt(6));
    row->addWidget(m_playPause);
    row->addWidget(m_stop);
    // The stretch factor gives the scrub bar the width the other controls leave over.
    row->addWidget(m_scrub, 1);
    row->addWidget(m_current);
    row->addWidget(m_divider);
    row->addWidget(m_duration);
    if (m_features.volumeAndFullScreen) {
        m_volume = new VolumeBar(m_controls);
        const int side = m_metrics.scaledInt(m_metrics.isTablet() ? 34 : 40);
        // Integer arithmetic makes this 42 by 25 for a side of 34, and 50 by 30 for 40.
        m_volume->setFixedSize(side * 5 / 4, side * 3 / 4);
        m_volume->setFocusPolicy(Qt::TabFocus);
        if (m_features.raisedWhenFocused.contains(QLatin1String("volumeBar"))) {
            m_volume->setProperty("depth", 0);
            m_volume->installEventFilter(this);
        }
        row->addWidget(m_volume);
        m_fullScreen = makeButton("fullScreenButton", m_controls, false);
        row->addWidget(m_fullScreen);
    }
    if (m_features.borderedContainer) {
        m_bordered = new QWidget(m_area);
        m_bordered->setObjectName(QStringLiteral("borderedContainer"));
        m_bordered->setAttribute(Qt::WA_StyledBackground);
        // Only a backdrop for the close button, so it lets the mouse through.
        m_bordered->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (m_features.closeButton) {
        m_close = makeButton("closeButton", m_area, false);
        m_close->setSkin(new AssetCloseButtonSkin);
    }

    // The skin may be put on a player that is already shown: its own groups must show too.
    for (QWidget *w :
         {m_area.data(), m_clipped.data(), m_videoRect.data(), m_strip.data(), m_bordered.data()})
        if (w)
            w->show();
    addPart(QStringLiteral("videoDisplay"), m_display);
    addPart(QStringLiteral("playerControls"), m_controls);
    addPart(QStringLiteral("playPauseButton"), m_playPause);
    addPart(QStringLiteral("stopButton"), m_stop);
    addPart(QStringLiteral("scrubBar"), m_scrub);
    addPart(QStringLiteral("currentTimeDisplay"), m_current);
    addPart(QStringLiteral("timeDivider"), m_divider);
    addPart(QStringLiteral("durationDisplay"), m_duration);
    // The volume bar and the full-screen button are built together, so one check covers both.
    if (m_volume) {
        addPart(QStringLiteral("volumeBar"), m_volume);
        addPart(QStringLiteral("fullScreenButton"), m_fullScreen);
    }
    if (m_close)
        addPart(QStringLiteral("closeButton"), m_close);
    addPart(QStringLiteral("clippedGroup"), m_clipped);
    // The controls' normal skins.
    applyLook(false);
}

void VideoPlayerSkinBase::colour()
{
    // A style change can arrive before attached() has built the controls.
    if (!m_controls)
        return;
    const QColor top = tinted(QColor(0x3a, 0x3e, 0x44, 235));
    const QColor bottom = tinted(QColor(0x18, 0x1a, 0x1d, 235));
    const QColor line = tinted(QColor(0x5a, 0x60, 0x68));
    m_controls->setStyleSheet(
        QStringLiteral("#playerControls { background: qlineargradient(x1:0, y1:0, x2:0, "
                       "y2:1, stop:0 %1, stop:1 %2); border-top: 1px solid %3; }")
            .arg(rgba(top), rgba(bottom), rgba(line)));
    m_videoRect->setStyleSheet(
        QStringLiteral("#videoRectangle { background: %1; }").arg(rgba(tinted(Qt::black))));
    // Null in full-screen states and when the feature is off.
    if (QWidget *b = border())
        b->setStyleSheet(QStringLiteral("#border { background: transparent; border: 1px solid %1; }")
                             .arg(rgba(tinted(QColor(0x70, 0x76, 0x7e)))));
    if (m_bordered)
        m_bordered->setStyleSheet(
            QStringLiteral("#borderedContainer { background: %1; border: 1px solid %2; "
                           "border-radius: 6px; }")
                .arg(rgba(tinted(QColor(0x1b, 0x1e, 0x22, 200))), rgba(tinted(QColor(0x5a, 0x60, 0x68)))));
    // The time labels take a fixed colour for each look and are not tinted.
    const QColor time = m_fullScreenLook ? QColor(0xff, 0xff, 0xff) : kTimeColour;
    for (QLabel *l : {m_current.data(), m_divider.data(), m_duration.data()})
        if (l)
            l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(time.name()));
}

// Gives the controls new skins for the chosen look. attached() calls it for the first dressing,
// and stateChanged() only when the look really changes, so going from playing to paused keeps the
// skins.
void VideoPlayerSkinBase::applyLook(bool fullScreen)
{
    // Set first, because followChromeColour() and colour() both read it.
    m_fullScreenLook = fullScreen;
    followChromeColour();
    // The four controls that the toolkit dresses for full screen.
    if (m_playPause)
        m_playPause->setSkin(fullScreen ? new FullScreenPlayPauseButtonSkin : new AssetPlayPauseButtonSkin);
    if (m_scrub)
        m_scrub->setSkin(fullScreen ? new FullScreenScrubBarSkin : new AssetScrubBarSkin);
    if (m_volume)
        m_volume->setSkin(fullScreen ? new FullScreenVolumeBarSkin : new AssetVolumeBarSkin);
    if (m_fullScreen)
        m_fullScreen->setSkin(new AssetFullScreenButtonSkin(fullScreen));
    colour();
}

void VideoPlayerSkinBase::followChromeColour()
{
    // Full screen tints with the default chrome colour, whatever the host's; the normal states
    // with the host's.
    SkinnableComponent *host = hostComponent();
    const QVariant colour = m_fullScreenLook || !host
                                ? QVariant(FULL_SCREEN_CHROME)
                                : host->style(QStringLiteral("chromeColor"), QVariant(DEFAULT_CHROME_COLOR));
    // Setting the style can come back through styleChanged(); the flag stops that from calling
    // this method again without end.
    m_settingChrome = true;
    setOwnStyle(QStringLiteral("chromeColor"), colour);
    m_settingChrome = false;
}

void VideoPlayerSkinBase::stateChanged(const QString &from, const QString &to)
{
    // Without the fullScreenLook feature this stays false, and full-screen states are treated like
    // normal ones.
    const bool full = m_features.fullScreenLook && isFullScreenState(to);
    if (full != m_fullScreenLook)
        applyLook(full);
    // Shadow and border may be new after a state change, so they are stacked, coloured and placed
    // again even if the look stayed the same.
    stackOwnElements();
    colour();
    if (hostComponent())
        layout(hostComponent()->rect());
}

void VideoPlayerSkinBase::styleChanged(const QString &name)
{
    if (name == QLatin1String("chromeColor") && !m_settingChrome) {
        followChromeColour();
        colour();
    }
    // The drop shadow follows its style at the next layout pass.
    if (name == QLatin1String("dropShadowVisible") && hostComponent())
        hostComponent()->update();
}

void VideoPlayerSkinBase::stackOwnElements()
{
    // The drop shadow behind all else; the border directly over the control strip.
    if (QWidget *shadow = dropShadow())
        shadow->lower();
    if (QWidget *b = border()) {
        // Raising the border puts it over the close button too, so the container and then the
        // button are raised after it to come out on top.
        b->raise();
        if (m_bordered)
            m_bordered->raise();
        if (m_close)
            m_close->raise();
    }
}

QRect VideoPlayerSkinBase::normalPicture(const QRect &area) const
{
    if (!m_display || m_display->frame().isNull() || m_display->scaleMode() != QLatin1String("letterbox"))
        return area;
    // A 1920 by 1080 frame in a 400 by 300 area is fitted to 400 by 225 and starts at y (300 -
    // 225) / 2 = 37.
    const QSize fit = m_display->frame().size().scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.x() + (area.width() - fit.width()) / 2, area.y() + (area.height() - fit.height()) / 2,
                 fit.width(), fit.height());
}

void VideoPlayerSkinBase::layout(const QRect &rect)
{
    if (!m_area)
        return;
    const bool full = m_fullScreenLook;
    QWidget *shadow = dropShadow();
    if (shadow && !full)
        shadow->setVisible(style(QStringLiteral("dropShadowVisible"), true).toBool());
    // The area gives up this much at its right and bottom edges, where the shadow shows. It
    // depends on the shadow element existing, not on its visibility, so hiding the shadow by style
    // does not move the player.
    const int margin = shadow && !full ? PlayerDropShadow::SPREAD : 0;
    if (shadow)
        shadow->setGeometry(rect);
    m_area->setGeometry(rect.adjusted(0, 0, -margin, -margin));
    // From here on coordinates are relative to the player area, not to the host.
    const QRect area = m_area->rect();
    m_clipped->setGeometry(area);
    // The video and its rectangle fill the area; full screen pins them to all four edges.
    m_videoRect->setGeometry(m_clipped->rect());
    m_display->setGeometry(m_clipped->rect());
    const int stripHeight = m_metrics.scaledInt(m_metrics.isTablet() ? 44 : 52);
    const QRect picture = full ? area : normalPicture(area);
    // For the 400 by 300 example the picture ends at 261, so this is 299 - 261 = 38; a strip 44
    // high then starts at 300 - 38 - 44 = 218 and ends at 261, on the picture's bottom edge.
    m_stripBottom = full ? FULL_SCREEN_STRIP_BOTTOM : area.bottom() - picture.bottom();
    m_strip->setGeometry(picture.x(), area.height() - m_stripBottom - stripHeight, picture.width(),
                         stripHeight);
    // In full screen the controls are capped and centred: an area 1024 wide gives 755 at x 134,
    // and one 600 wide gives 600 at x 0.
    const int controlsWidth = full ? std::min(area.width(), FULL_SCREEN_CONTROLS_MAX_WIDTH) : picture.width();
    // Set before the geometry, which Qt limits to the maximum size; a cap left from full screen
    // would keep a wide normal strip too narrow.
    m_controls->setMaximumWidth(full ? FULL_SCREEN_CONTROLS_MAX_WIDTH : QWIDGETSIZE_MAX);
    m_controls->setGeometry((picture.width() - controlsWidth) / 2, 0, controlsWidth, stripHeight);
    if (QWidget *b = border())
        b->setGeometry(m_strip->geometry());
    const int inset = m_metrics.scaledInt(8);
    if (m_close) {
        const int side = m_close->width();
        // QRect::right() is the last pixel inside, hence the + 1: a 400 pixel wide picture, side
        // 34 and inset 8 give x 358 and leave 8 pixels free on the right.
        const QRect closeRect(picture.right() + 1 - side - inset, picture.top() + inset, side, side);
        m_close->move(closeRect.topLeft());
        if (m_bordered)
            m_bordered->setGeometry(closeRect.adjusted(-3, -3, 3, 3));
    }
}

bool VideoPlayerSkinBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Only listed names react. Losing focus resets the depth but leaves the stacking as it is.
        if (w && m_features.raisedWhenFocused.contains(w->objectName())) {
            const bool in = event->type() == QEvent::FocusIn;
            w->setProperty("depth", in ? 1 : 0);
            if (in)
                w->raise();
        }
    }
    // The event is not consumed here; the base class decides.
    return Skin::eventFilter(watched, event);
}
