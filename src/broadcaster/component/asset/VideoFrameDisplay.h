#pragma once

#include <QImage>
#include <QWidget>

// The player's video display: the latest picture, scaled letterbox (whole picture, aspect kept)
// or stretched; a note in a ring while there is no picture (an audio file); the error text.
class VideoFrameDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit VideoFrameDisplay(QWidget *parent = nullptr);

    void setFrame(const QImage &frame);
    QImage frame() const { return m_frame; }
    void setScaleMode(const QString &mode);
    QString scaleMode() const { return m_scaleMode; }
    void setErrorText(const QString &text);
    void setTextPixelSize(int pixels);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_frame;
    QString m_scaleMode = QStringLiteral("letterbox");
    QString m_errorText;
    int m_textPixels = 18;
};
