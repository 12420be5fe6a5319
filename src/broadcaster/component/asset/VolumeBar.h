#pragma once

#include <QWidget>

// The player's volume: a speaker whose four bars fade in quarter by quarter
// with the volume (none while muted). A click mutes or unmutes; dragging
// across it or turning the wheel sets the volume.
class VolumeBar : public QWidget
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
    QSize sizeHint() const override { return QSize(44, 32); }

signals:
    void volumeChanged(double volume);
    void mutedChanged(bool muted);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    double m_volume = 1;
    bool m_muted = false;
    QPoint m_pressAt;
    bool m_moved = false;
};
