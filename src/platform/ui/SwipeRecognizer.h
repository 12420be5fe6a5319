#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QWidget;

// Recognises swipes over a widget and its children from mouse or touch drags. By default a swipe is
// horizontal: a drag that covers at least the minimum distance, mostly sideways, within the maximum
// time. With a relative distance it reports both axes as a touch gesture does: each axis whose
// drag covers that fraction of the widget's width or height gets its direction (-1 or 1). The
// widget's children keep their own presses and clicks.
class SwipeRecognizer : public QObject
{
    Q_OBJECT
public:
    enum Direction
    {
        Left,
        Right
    };
    Q_ENUM(Direction)

    explicit SwipeRecognizer(QWidget *widget);
    ~SwipeRecognizer() override;

    void setMinimumDistance(int px) { m_minDistance = px; }
    void setMaximumDuration(int ms) { m_maxDuration = ms; }
    // Per axis, the fraction of the widget's width or height a drag must cover; 0 (the default)
    // keeps the fixed minimum distance and the mostly-sideways rule.
    void setRelativeDistance(double fraction) { m_fraction = fraction; }
    // A press on a widget for which the filter answers false starts no swipe (a drag source).
    void setPressFilter(std::function<bool(QWidget *pressed)> filter) { m_pressFilter = std::move(filter); }
    QWidget *widget() const { return m_widget; }

signals:
    void swiped(SwipeRecognizer::Direction direction);
    void swipedLeft();
    void swipedRight();
    // Every recognised swipe: -1 left or up, 1 right or down, 0 for an axis not covered.
    void swipedOffsets(int offsetX, int offsetY);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool covers(QObject *obj) const;
    void press(QObject *watched, const QPointF &globalPos);
    void begin(const QPointF &globalPos);
    void end(const QPointF &globalPos);

    QPointer<QWidget> m_widget;
    bool m_tracking = false;
    QPointF m_start;
    QElapsedTimer m_clock;
    int m_minDistance = 80;
    int m_maxDuration = 1000;
    double m_fraction = 0;
    std::function<bool(QWidget *)> m_pressFilter;
    // A press is delivered to the widget under it, then to each parent: only the first counts.
    bool m_pressSeen = false;
};
