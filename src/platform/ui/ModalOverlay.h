#pragma once

#include <QColor>
#include <QWidget>

// The layer under a modal pop-up: covers the whole window and takes every press meant for what
// lies beneath.
class ModalOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit ModalOverlay(QWidget *window);

    void setColor(const QColor &color);
    QColor color() const { return m_color; }

signals:
    void pressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QColor m_color;
};
