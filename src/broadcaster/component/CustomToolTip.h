#pragma once

#include <QFrame>

class QLabel;

// The app's own tool tip: a small black box at opacity 0.7 with a rounded border of radius 2
// and one label. Its text is set only through setTextManually.
class CustomToolTip : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(
        int toolTipFontSize READ toolTipFontSize WRITE setToolTipFontSize NOTIFY toolTipFontSizeChanged)
public:
    static constexpr qreal OPACITY = 0.7;

    explicit CustomToolTip(QWidget *parent = nullptr);

    QString text() const;
    // Has no effect: the text comes only through setTextManually.
    void setText(const QString &) {}
    void setTextManually(const QString &text);

    int toolTipFontSize() const { return m_fontSize; }
    void setToolTipFontSize(int size);

    QLabel *tipLabel() const { return m_tipLabel; }

    // Shows the tip over the window of the anchor widget near a point of it, and hides it after
    // a few seconds or when the pointer leaves the anchor. The window owns the tip.
    void showNear(QWidget *anchor, const QPoint &pos);

signals:
    void toolTipFontSizeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_tipLabel;
    int m_fontSize = 12;
};
