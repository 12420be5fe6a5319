#pragma once

#include <QWidget>

#include <functional>

// A skin part that paints itself through a function the skin gives it.
class SkinPart : public QWidget
{
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter &, const QRect &)>;

    explicit SkinPart(QWidget *parent = nullptr, Painter painter = {});
    void setPainter(Painter painter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
};
