#pragma once

#include <QWidget>

// The drop target its owner shows on a tile during the drag-on-air gesture:
// a bull's-eye that bounces in over a darkened background, with a label.
// Its parts are painted elements whose "alpha", "scaleX" and "scaleY"
// properties the animations move.
class DropZoneBullsEye : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool includeInLayout READ includeInLayout WRITE setIncludeInLayout)
public:
    explicit DropZoneBullsEye(QWidget *parent = nullptr);

    QObject *BullsEyeLabel() const { return m_label; }
    QObject *backgroundRect() const { return m_background; }
    QObject *bullsEye_graphic() const { return m_graphic; }
    QObject *darkCircle2() const { return m_darkCircle; }
    QObject *dropZonePopup() const { return m_popup; }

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
    QObject *makePart(const char *name, QObject *parent);
    void setStartPose();

    QObject *m_popup;
    QObject *m_label;
    QObject *m_background;
    QObject *m_graphic;
    QObject *m_darkCircle;
    bool m_includeInLayout = false;
};
