#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;

// Recognises horizontal swipes over a widget and its children from mouse or touch drags: a drag
// that covers at least the minimum distance, mostly sideways, within the maximum time. The widget's
// children keep their own presses and clicks.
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
    QWidget *widget() const { return m_widget; }

signals:
    void swiped(SwipeRecognizer::Direction direction);
    void swipedLeft();
    void swipedRight();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool covers(QObject *obj) const;
    void begin(const QPointF &globalPos);
    void end(const QPointF &globalPos);

    QPointer<QWidget> m_widget;
    bool m_tracking = false;
    QPointF m_start;
    QElapsedTimer m_clock;
    int m_minDistance = 80;
    int m_maxDuration = 1000;
};
