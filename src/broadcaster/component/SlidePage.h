#pragma once

#include <QImage>
#include <QWidget>

// The page image of the slide show, drawn into the box the panel gives it,
// aspect kept and centred.
class SlidePage : public QWidget
{
    Q_OBJECT
public:
    explicit SlidePage(QWidget *parent = nullptr) : QWidget(parent) {}

    void setImage(const QImage &image)
    {
        m_image = image;
        update();
    }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
