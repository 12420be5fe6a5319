#pragma once

#include "platform/ui/SkinnableComponent.h"

#include "broadcaster/component/asset/MuteButton.h"
#include <QPointer>

// The player's volume: a mute button (its skin shows the volume as four bars), and a drop-down
// slider ("open"). A pointer resting on the bar opens the drop-down and leaving closes it; without
// a pointer (touch), a tap on the closed bar opens it and a tap elsewhere closes it. A tap on the
// button of an open bar mutes or unmutes; dragging in the drop-down or turning the wheel sets the
// volume. Skin states "normal", "open", "disabled".
class VolumeBar : public SkinnableComponent
{
    Q_OBJECT
public:
    explicit VolumeBar(QWidget *parent = nullptr);

    double volume() const { return m_volume; }
    bool muted() const { return m_muted; }
    void setVolume(double volume);
    void setMuted(bool muted);
    // What the bars show: 0 while muted, else the volume.
    double shownVolume() const { return m_muted ? 0 : m_volume; }
    // Alpha of bar i (0 lowest to 3) for volume v: a quarter of the range each.
    static double barAlpha(int i, double v);

    void open();
    void closeDropDown();
    bool isOpen() const { return skinState() == QLatin1String("open"); }
    // Opened by a tap, so it stays open until a tap outside it.
    bool isOpenedByTap() const { return isOpen() && m_openedByTap; }
    MuteButton *muteButton() const { return m_mute; }
    QSize sizeHint() const override { return QSize(44, 32); }

signals:
    void volumeChanged(double volume);
    void mutedChanged(bool muted);

protected:
    void partAdded(const QString &name, QWidget *part) override;
    void partRemoved(const QString &name, QWidget *part) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void syncButton();
    void closeUnlessPointerInside();
    void mutePressed();
    bool isInside(const QPoint &globalPos) const;

    // A press may come at once after the enter that the same touch made: it opens by tap.
    bool m_hoverPending = false;
    bool m_openedByTap = false;
    // The press under way opened the drop-down, so its click does not mute.
    bool m_pressOpened = false;
    double m_volume = 1;
    bool m_muted = false;
    QPointer<MuteButton> m_mute;
};
