/*
 * Keeps the volume and the muted flag, mirrors them into the mute button, and decides when the
 * drop-down opens and closes. An enter only marks a pending open, which a zero timer carries out;
 * a press on the button that comes first takes the mark over and opens as a tap. After a tap the
 * bar filters the whole application's events to notice a press outside. After a hover it closes
 * once the pointer is in neither the bar nor the popup.
 */
#include "broadcaster/component/asset/VolumeBar.h"

#include "broadcaster/component/asset/MuteButton.h"
#include "broadcaster/skin/asset/AssetMuteButtonSkin.h"
#include "broadcaster/skin/asset/AssetVolumeBarSkin.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <utility>

VolumeBar::VolumeBar(QWidget *parent) : SkinnableComponent(parent)
{
    setObjectName(QStringLiteral("volumeBar"));
    setSkinState(QStringLiteral("normal"));
    setSkin(new AssetVolumeBarSkin);
}

double VolumeBar::barAlpha(int i, double v)
{
    return AssetMuteButtonSkin::barAlpha(i, v);
}

void VolumeBar::setVolume(double volume)
{
    if (!std::isfinite(volume))
        return;
    // Clamped before the comparison, so a step past either end is no change and emits nothing.
    volume = std::clamp(volume, 0.0, 1.0);
    if (volume == m_volume)
        return;
    m_volume = volume;
    // The button and the skin are updated before the signal, so listeners find them already in
    // step.
    syncButton();
    if (skin())
        skin()->layout(rect());
    emit volumeChanged(volume);
}

void VolumeBar::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    syncButton();
    emit mutedChanged(muted);
}

// Without a button nothing is lost: partAdded() calls this again when a skin supplies one.
void VolumeBar::syncButton()
{
    if (!m_mute)
        return;
    m_mute->setVolume(m_volume);
    m_mute->setMuted(m_muted);
}

void VolumeBar::open()
{
    if (isEnabled() && !isOpen())
        setSkinState(QStringLiteral("open"));
}

void VolumeBar::closeDropDown()
{
    m_hoverPending = false;
    // The application filter is installed only for a drop-down opened by tap, so the flag also
    // tells whether there is a filter to remove.
    if (m_openedByTap) {
        m_openedByTap = false;
        qApp->removeEventFilter(this);
    }
    if (isOpen())
        setSkinState(isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled"));
}

// Called from the event filter, ahead of the button's own click. With a mouse, the hover has
// normally opened the bar by now, so the press opens nothing and the click toggles the mute. With
// a touch on a closed bar, the press opens it and the flag makes the click do nothing more.
void VolumeBar::mutePressed()
{
    // An enter that has not opened yet came with this very press: a touch, not a pointer.
    m_pressOpened = !isOpen() || m_hoverPending;
    // Clearing this stops the timer queued by enterEvent() from opening the bar as a hover.
    m_hoverPending = false;
    if (!m_pressOpened || !isEnabled())
        return;
    open();
    if (isOpen() && !m_openedByTap) {
        m_openedByTap = true;
        qApp->installEventFilter(this);
    }
}

bool VolumeBar::isInside(const QPoint &globalPos) const
{
    // The popup is tested in its own coordinates, since it lies outside the bar's rectangle; a
    // point in either counts as inside.
    auto *s = qobject_cast<AssetVolumeBarSkin *>(skin());
    QWidget *popup = s ? s->popup() : nullptr;
    return rect().contains(mapFromGlobal(globalPos)) ||
           (popup && popup->rect().contains(popup->mapFromGlobal(globalPos)));
}

void VolumeBar::partAdded(const QString &name, QWidget *part)
{
    if (name == QLatin1String("muteButton")) {
        m_mute = qobject_cast<MuteButton *>(part);
        if (m_mute) {
            syncButton();
            m_mute->installEventFilter(this);
            connect(m_mute, &SkinnableButton::clicked, this, [this] {
                // Reads and clears the flag in one step, so it swallows one click and the next one
                // mutes.
                if (std::exchange(m_pressOpened, false))
                    return;
                setMuted(!m_muted);
            });
        }
    }
}

void VolumeBar::partRemoved(const QString &name, QWidget *part)
{
    if (name == QLatin1String("muteButton")) {
        // Undoes what partAdded() set up, so a button that has left the skin can no longer toggle
        // the mute.
        part->disconnect(this);
        part->removeEventFilter(this);
        m_mute = nullptr;
    }
}

void VolumeBar::changeEvent(QEvent *event)
{
    SkinnableComponent::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        setSkinState(isEnabled() ? QStringLiteral("normal") : QStringLiteral("disabled"));
}

void VolumeBar::enterEvent(QEnterEvent *event)
{
    SkinnableComponent::enterEvent(event);
    // A touch sends its enter just before its press: the press decides, in this same turn.
    m_hoverPending = true;
    // Runs when control returns to the event loop. A press, a leave or a close in the meantime has
    // cleared the mark, and then nothing opens.
    QTimer::singleShot(0, this, [this] {
        if (std::exchange(m_hoverPending, false))
            open();
    });
}

void VolumeBar::leaveEvent(QEvent *event)
{
    SkinnableComponent::leaveEvent(event);
    m_hoverPending = false;
    // The pointer may be on its way into the drop-down above.
    QTimer::singleShot(0, this, [this] { closeUnlessPointerInside(); });
}

// Deferred from the leave events, so that a pointer crossing between the bar and the popup has
// arrived before its position is tested.
void VolumeBar::closeUnlessPointerInside()
{
    // A drop-down opened by a tap has no pointer to follow: a tap outside closes it.
    if (m_openedByTap || isInside(QCursor::pos()))
        return;
    closeDropDown();
}

void VolumeBar::wheelEvent(QWheelEvent *event)
{
    // Turning the wheel also unmutes. Steps are 0.1 and setVolume() clamps them: 0.95 goes up to
    // 1, not 1.05.
    setMuted(false);
    setVolume(m_volume + (event->angleDelta().y() > 0 ? 0.1 : -0.1));
}

bool VolumeBar::eventFilter(QObject *watched, QEvent *event)
{
    // While the application filter is on, presses for objects that are not widgets, such as the
    // native window, also come here; the widget test skips them.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_mute)
            mutePressed();
        else if (m_openedByTap && watched->isWidgetType() &&
                 !isInside(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()))
            closeDropDown();
    }
    auto *s = qobject_cast<AssetVolumeBarSkin *>(skin());
    // A press in the drop-down sets the volume at once, and moves follow only while the left
    // button is held. Both unmute first and are consumed here.
    if (s && watched == s->dropDown() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton))
            return false;
        setMuted(false);
        setVolume(s->volumeAt(mouse->position().y()));
        return true;
    }
    if (s && watched == s->popup() && event->type() == QEvent::Leave)
        QTimer::singleShot(0, this, [this] { closeUnlessPointerInside(); });
    return SkinnableComponent::eventFilter(watched, event);
}
