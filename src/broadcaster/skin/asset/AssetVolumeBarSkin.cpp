/*
 * Shows a mute button and, in the "open" state, a vertical volume slider in a pop-up.
 * stateChanged() builds or destroys the pop-up, and layout() places it and sets the thumb from the
 * host's volume. volumeAt() goes the other way, from a height to a volume, and both rely on
 * trackRect() for the slider's geometry.
 */
#include "broadcaster/skin/asset/AssetVolumeBarSkin.h"

#include "broadcaster/component/asset/MuteButton.h"
#include "broadcaster/component/asset/VolumeBar.h"
#include "broadcaster/skin/asset/AssetMuteButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrubBarThumbSkin.h"
#include "broadcaster/skin/asset/AssetScrubBarTrackSkin.h"

#include <algorithm>

namespace {
constexpr int kDropDownHeight = 96;
constexpr int kDropDownWidth = 30;
} // namespace

AssetVolumeBarSkin::AssetVolumeBarSkin(QObject *parent) : Skin(parent)
{
    addStates({QStringLiteral("normal"), QStringLiteral("open"), QStringLiteral("disabled")});
    setTintEnabled(true);
}

void AssetVolumeBarSkin::attached()
{
    m_mute = new MuteButton(hostComponent());
    m_mute->setSkin(new AssetMuteButtonSkin);
    // Keyboard focus is not taken by the inner button.
    m_mute->setFocusPolicy(Qt::NoFocus);
    addPart(QStringLiteral("muteButton"), m_mute);
}

QColor AssetVolumeBarSkin::dropDownColor() const
{
    return tinted(QColor(0x2a, 0x2e, 0x33, 235));
}

void AssetVolumeBarSkin::stateChanged(const QString &, const QString &to)
{
    // Both "normal" and "disabled" end in closing, which does nothing if no pop-up exists.
    if (to == QLatin1String("open"))
        openDropDown();
    else
        closeDropDown();
}

void AssetVolumeBarSkin::openDropDown()
{
    SkinnableComponent *host = hostComponent();
    // A pop-up that already exists is kept, so a second call does not build another.
    if (!host || m_popup)
        return;
    // The anchor lives in the window, so the drop-down may stand above the player's strip.
    QWidget *window = host->window();
    m_popup = new QWidget(window);
    m_popup->setObjectName(QStringLiteral("popup"));
    m_dropDown = new QWidget(m_popup);
    m_dropDown->setObjectName(QStringLiteral("dropDown"));
    m_dropDown->setAttribute(Qt::WA_StyledBackground);
    // A virtual call: the full-screen skin supplies its own ground here.
    const QColor ground = dropDownColor();
    m_dropDown->setStyleSheet(QStringLiteral("#dropDown { background: rgba(%1,%2,%3,%4); border: 1px solid "
                                             "#101214; border-radius: 5px; }")
                                  .arg(ground.red())
                                  .arg(ground.green())
                                  .arg(ground.blue())
                                  .arg(ground.alpha()));
    m_track = new SkinnableButton(SkinnableButton::Kind::PushButton, m_dropDown);
    m_track->setObjectName(QStringLiteral("track"));
    m_track->setSkin(new AssetScrubBarTrackSkin);
    m_thumb = new SkinnableButton(SkinnableButton::Kind::PushButton, m_dropDown);
    m_thumb->setObjectName(QStringLiteral("thumb"));
    m_thumb->setSkin(new AssetScrubBarThumbSkin);
    for (QWidget *w : {static_cast<QWidget *>(m_track), static_cast<QWidget *>(m_thumb)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Track and thumb ignore the mouse, so pointer events land on the drop-down or the pop-up, and
    // the host sees them through these filters.
    m_popup->installEventFilter(host);
    m_dropDown->installEventFilter(host);
    // Placed before it is shown, so it does not first appear at a default position.
    layout(host->rect());
    m_popup->show();
    m_popup->raise();
}

void AssetVolumeBarSkin::closeDropDown()
{
    // Deleting the pop-up also deletes its children, and the QPointers to the drop-down, track and
    // thumb become null by themselves.
    delete m_popup.data();
    m_popup = nullptr;
}

QRect AssetVolumeBarSkin::trackRect() const
{
    // With the constants above this is x 11, y 12, 8 wide and 72 high.
    return QRect((kDropDownWidth - 8) / 2, 12, 8, kDropDownHeight - 24);
}

double AssetVolumeBarSkin::volumeAt(double y) const
{
    const QRect t = trackRect();
    // Heights grow downwards while volume grows upwards, hence the subtraction: y 12 gives 1, y 48
    // gives 1 - 36/72 = 0.5, y 84 gives 0. Positions beyond the track are clamped.
    return std::clamp(1.0 - (y - t.top()) / std::max(1, t.height()), 0.0, 1.0);
}

void AssetVolumeBarSkin::layout(const QRect &rect)
{
    if (m_mute)
        m_mute->setGeometry(rect);
    SkinnableComponent *host = hostComponent();
    if (!host || !m_popup)
        return;
    // The pop-up is a child of the window, so the bar's top centre is mapped to window
    // coordinates. With the top at y 400, the pop-up covers 302 to 397 and leaves a gap of 2
    // pixels.
    const QPoint bottomCentre = host->mapTo(host->window(), QPoint(rect.center().x(), rect.top()));
    m_popup->setGeometry(bottomCentre.x() - kDropDownWidth / 2, bottomCentre.y() - kDropDownHeight - 2,
                         kDropDownWidth, kDropDownHeight);
    m_dropDown->setGeometry(0, 0, kDropDownWidth, kDropDownHeight);
    const QRect t = trackRect();
    m_track->setGeometry(t);
    auto *bar = qobject_cast<VolumeBar *>(host);
    const double v = bar ? bar->shownVolume() : 1;
    const int side = 14;
    // The thumb's centre rises from the track's bottom: volume 0.5 gives 83 - 36 = 47, so the
    // thumb starts at y 40.
    const int y = t.bottom() - int(v * t.height());
    m_thumb->setGeometry(t.center().x() - side / 2 + 1, y - side / 2, side, side);
}
