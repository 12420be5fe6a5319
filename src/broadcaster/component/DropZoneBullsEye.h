#pragma once

#include "broadcaster/component/DropZoneOverlay.h"

// The drop target its owner shows on a tile during the drag-on-air gesture:
// a bull's-eye that bounces in over a darkened background, with a label.
// Its parts are painted elements whose "alpha", "scaleX" and "scaleY"
// properties the animations move.
class DropZoneBullsEye : public DropZoneOverlay
{
    Q_OBJECT
public:
    explicit DropZoneBullsEye(QWidget *parent = nullptr);

    QObject *BullsEyeLabel() const { return m_label; }
    QObject *backgroundRect() const { return m_background; }
    QObject *bullsEye_graphic() const { return m_graphic; }
    QObject *darkCircle2() const { return m_darkCircle; }
    QObject *dropZonePopup() const { return m_popup; }

    void animateOn() override;
    void animateOff() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void setStartPose() override;

private:
    QObject *m_popup;
    QObject *m_label;
    QObject *m_background;
    QObject *m_graphic;
    QObject *m_darkCircle;
};
