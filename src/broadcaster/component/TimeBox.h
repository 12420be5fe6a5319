#pragma once

#include <QWidget>

// One figure of the stand-by countdown: the value in a filled circle with its
// caption below.
class TimeBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString boxText MEMBER boxText)
    Q_PROPERTY(QString circleColor MEMBER circleColor)
    Q_PROPERTY(QString circleAlpha MEMBER circleAlpha)
    Q_PROPERTY(QString circleLabelColor MEMBER circleLabelColor)
    Q_PROPERTY(QString boxLabelAlpha MEMBER boxLabelAlpha)
    Q_PROPERTY(int circleLabelFontSize MEMBER circleLabelFontSize)
    Q_PROPERTY(int circleLabelWidth MEMBER circleLabelWidth)
public:
    explicit TimeBox(QWidget *parent = nullptr);

    QString boxText = QStringLiteral("Time");
    QString circleColor = QStringLiteral("0x16aca3");
    QString circleAlpha = QStringLiteral("1.0");
    QString circleLabelColor = QStringLiteral("0xffffff");
    QString boxLabelAlpha = QStringLiteral("1.0");
    // 30 and 100 times the scale factor, fraction cut, fixed when the box is made.
    int circleLabelFontSize;
    int circleLabelWidth;

    void setTime(const QString &text);
    QString time() const { return m_time; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_time;
};
