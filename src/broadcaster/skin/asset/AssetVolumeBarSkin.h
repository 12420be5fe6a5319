#pragma once

#include "platform/ui/Skin.h"

#include "broadcaster/component/asset/MuteButton.h"
#include "platform/ui/SkinnableButton.h"
#include <QPointer>

// The player's volume bar: the mute button in every state; in "open" also a pop-up anchor above
// the bar whose drop-down holds a vertical slider (track and thumb). The drop-down is built on
// entering "open" and destroyed on leaving it. "disabled": the whole skin at 0.5, no pop-up.
// Tint on; the mute button, track and thumb keep their own colours.
class AssetVolumeBarSkin : public Skin
{
    Q_OBJECT
public:
    explicit AssetVolumeBarSkin(QObject *parent = nullptr);

    MuteButton *muteButton() const { return m_mute; }
    // Present only while the bar is open.
    QWidget *popup() const { return m_popup; }
    QWidget *dropDown() const { return m_dropDown; }
    SkinnableButton *track() const { return m_track; }
    SkinnableButton *thumb() const { return m_thumb; }
    // The volume at a height within the drop-down.
    double volumeAt(double y) const;

    void layout(const QRect &rect) override;

protected:
    void attached() override;
    void stateChanged(const QString &from, const QString &to) override;
    // The drop-down's ground, as the tint draws it.
    virtual QColor dropDownColor() const;

private:
    void openDropDown();
    void closeDropDown();
    QRect trackRect() const;

    QPointer<MuteButton> m_mute;
    QPointer<QWidget> m_popup;
    QPointer<QWidget> m_dropDown;
    QPointer<SkinnableButton> m_track;
    QPointer<SkinnableButton> m_thumb;
};
