/*
 * Keeps the animation's state in a timer, which also answers isSpinning(), and a step that
 * painting turns into spoke opacities.
 */
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// A spinning ring of spokes, turning only while it is shown.
class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget *parent = nullptr);

    void setSymbolColor(const QColor &color);
    QColor symbolColor() const { return m_color; }
    bool isSpinning() const { return m_timer.isActive(); }
    QSize sizeHint() const override { return QSize(48, 48); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    // Runs from 0 to one less than the number of spokes, then wraps.
    int m_step = 0;
    // Its own alpha has no effect, as painting replaces it for each spoke.
    QColor m_color = Qt::white;
};
