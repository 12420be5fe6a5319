#pragma once

#include <QWidget>

// The drop prompt a tile shows over itself while the pointer (or a drag) is
// over it: a fading background and label and a crosshair that bounces in.
// Its parts are painted elements whose "alpha", "scaleX", "scaleY" and "y"
// properties the animations move.
class DropZoneCrosshair : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool includeInLayout READ includeInLayout WRITE setIncludeInLayout)
public:
    explicit DropZoneCrosshair(QWidget *parent = nullptr);

    QObject *BullsEyeLabel() const { return m_label; }
    QObject *backgroundRect() const { return m_background; }
    QObject *crossHairPopup() const { return m_popup; }
    QObject *crosshairIcon() const { return m_icon; }

    // Style defaults of the container.
    double backgroundAlpha() const { return 0; }
    double contentBackgroundAlpha() const { return 0; }
    double borderAlpha() const { return 0; }

    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool on) { m_includeInLayout = on; }

    void animateOn();
    void animateOff();
    // Hides the overlay, takes it out of layout and sets the start pose again.
    void removeMe();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *makePart(const char *name);
    void setStartPose();

    QObject *m_label;
    QObject *m_background;
    QObject *m_popup;
    QObject *m_icon;
    bool m_includeInLayout = false;
};
