#pragma once

#include "broadcaster/model/Meeting.h"

class AssetImage;

#include <QRect>
#include <QWidget>

class ViewStates;

// One meeting row: the info icon, the title over the description, and the arrow at the end.
// A tap selects the row in its list and then raises, by where it fell, "list icon clicked",
// "list decorator clicked" or "list label clicked" (bubbling).
class InteractiveIconItemRenderer : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LABEL_LENGTH_CUT_OFF = 40;
    static constexpr int MESSAGE_LENGTH_CUT_OFF = 40;

    explicit InteractiveIconItemRenderer(QWidget *parent = nullptr);

    void setData(const Meeting &meeting);
    QString label() const { return m_label; }
    QString message() const { return m_message; }

    // Chooses the view state from the device class and the scale factor.
    void intRender();
    QString currentState() const;

    // A text longer than limit becomes its first limit units and "...".
    static QString formatString(const QString &text, int limit);

    // In the row's coordinates.
    QRect iconRect() const;
    QRect decoratorRect() const;
    const AssetImage *icon() const { return m_icon; }
    const AssetImage *decorator() const { return m_decorator; }
    int titleFontSize() const;
    qreal messageFontSize() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyState();
    void tap(const QPoint &pos);
    QFont titleFont() const;
    QFont messageFont() const;

    ViewStates *m_states = nullptr;
    QString m_label;
    QString m_message;
    const AssetImage *m_icon = nullptr;
    const AssetImage *m_decorator = nullptr;
    QSize m_iconSize;
    QSize m_decoratorSize;
    bool m_pressed = false;
};
