#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

// The focus highlight of a scrolling list or text: a frame in the focus colour along the outline that
// its scroller's skin gives, shown while the area has the keyboard focus from a key (Tab, Backtab, a
// shortcut) and not after a tap, as a touch screen shows none. It lies over the area and takes no
// pointer input.
class FocusHighlight : public QWidget
{
    Q_OBJECT
public:
    // outline: the skin's outline captured in the area's viewport coordinates (alpha marks it);
    // colour: the frame's colour when it shows (an invalid one gives the app's accent blue).
    FocusHighlight(QWidget *area, std::function<QImage()> outline, std::function<QColor()> colour);

    QColor color() const { return m_color; }
    // The rectangle the frame is drawn along, in the highlight's coordinates; empty while hidden.
    QRect frameRect() const { return m_frame; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showFrame();

    QPointer<QWidget> m_area;
    std::function<QImage()> m_outline;
    std::function<QColor()> m_colour;
    QColor m_color;
    QRect m_frame;
};
