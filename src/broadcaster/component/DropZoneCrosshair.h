#pragma once

#include "broadcaster/component/DropZoneOverlay.h"

// The drop prompt a tile shows over itself while the pointer (or a drag) is
// over it: a fading background and label and a crosshair that bounces in.
// Its parts are painted elements whose "alpha", "scaleX", "scaleY" and "y"
// properties the animations move.
class DropZoneCrosshair : public DropZoneOverlay
{
    Q_OBJECT
public:
    explicit DropZoneCrosshair(QWidget *parent = nullptr);

    QObject *BullsEyeLabel() const { return m_label; }
    QObject *backgroundRect() const { return m_background; }
    QObject *crossHairPopup() const { return m_popup; }
    QObject *crosshairIcon() const { return m_icon; }

    void animateOn() override;
    void animateOff() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void setStartPose() override;

private:
    QObject *m_label;
    QObject *m_background;
    QObject *m_popup;
    QObject *m_icon;
};
