#pragma once

#include <QWidget>

class QLabel;

// The scrub bar's data tip: a renderer of one value, drawn back to front as a drop shadow, a
// rounded ground and the label that shows the value.
class ScrubBarDataTip : public QWidget
{
    Q_OBJECT
public:
    explicit ScrubBarDataTip(QWidget *parent = nullptr);

    void setValue(const QString &text);
    QString value() const;
    QLabel *labelDisplay() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_label;
};
