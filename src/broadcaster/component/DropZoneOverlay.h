#pragma once

#include <QWidget>

// What the two drop-zone overlays of a tile share: painted parts (plain objects whose dynamic
// properties the animations move; any change repaints), the style defaults, taking part in the
// tile's layout, and the removal that hides the overlay and sets its start pose again.
class DropZoneOverlay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool includeInLayout READ includeInLayout WRITE setIncludeInLayout)
public:
    // Style defaults of the container.
    double backgroundAlpha() const { return 0; }
    double contentBackgroundAlpha() const { return 0; }
    double borderAlpha() const { return 0; }

    bool includeInLayout() const { return m_includeInLayout; }
    void setIncludeInLayout(bool on) { m_includeInLayout = on; }
    // Both overlays write at the tile's bottom edge; the tile leaves one of them without its label.
    bool labelShown() const { return m_labelShown; }
    void setLabelShown(bool on);

    virtual void animateOn() = 0;
    virtual void animateOff() = 0;
    // Hides the overlay, takes it out of layout and sets the start pose again.
    void removeMe();

protected:
    explicit DropZoneOverlay(QWidget *parent);

    // A part named name, a child of parent (the overlay when none is given).
    QObject *makePart(const char *name, QObject *parent = nullptr);
    // A part's numeric property, def while it has none.
    static double prop(const QObject *part, const char *name, double def = 1.0);
    // The label text at the bottom edge, at the alpha of its part.
    void paintLabel(QPainter &painter, const QObject *label, int pixelSize);
    // Sets every part as it is before the overlay first shows; the subclass calls it once its
    // parts exist.
    virtual void setStartPose() = 0;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_includeInLayout = false;
    bool m_labelShown = true;
};
