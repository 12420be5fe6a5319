#pragma once

#include <QWidget>

// The player's play-head slider, which also shows how much of the file has
// arrived. Dragging it asks for a seek; nothing is announced.
class ScrubBar : public QWidget
{
    Q_OBJECT
public:
    explicit ScrubBar(QWidget *parent = nullptr);

    void setDuration(double seconds);
    void setValue(double seconds);
    void setLoaded(double fraction);
    double value() const { return m_value; }
    double duration() const { return m_duration; }
    double loaded() const { return m_loaded; }
    bool isDragging() const { return m_dragging; }
    QSize minimumSizeHint() const override { return QSize(60, 14); }

signals:
    void seekRequested(double seconds);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double valueAt(double x) const;
    QRectF trackRect() const;

    double m_duration = 0;
    double m_value = 0;
    double m_loaded = 0;
    bool m_dragging = false;
};
