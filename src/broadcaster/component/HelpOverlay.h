#pragma once

#include <QWidget>

#include <optional>

class ViewStates;

// The help layer over a screen: a dimmed rectangle with the help pictures. States "phone",
// "tablet" and "phone480" (wider first two pictures). The picture of the menu sits under the place
// where the menu opens (the menu button, top right), the swipes share the room below it. A tap
// anywhere clears the first-run flag and raises "help" with HELP_DISMISS.
class HelpOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit HelpOverlay(QWidget *parent = nullptr);

    QString currentState() const;
    // Picks the state from the device class and scale factor (on creation).
    void intRender();
    // The widths of the pictures in the current state, first to last.
    QList<int> pictureWidths() const;

    // Where the menu opens, in the overlay's coordinates: the bottom centre of the menu button.
    // Unset, the top right corner, a bar's half height in from the edge.
    void setMenuAnchor(const QPoint &anchor);
    QPoint menuAnchor() const;
    // Where each picture and its caption are drawn at the overlay's current size, first to last.
    QList<QRect> pictureRects() const;
    QList<QRect> captionRects() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Slot
    {
        QRect picture;
        QRect caption;
        Qt::Alignment align;
    };
    QList<Slot> layoutSlots() const;
    QFont captionFont() const;

    ViewStates *m_states;
    std::optional<QPoint> m_menuAnchor;
};
