#pragma once

#include <QWidget>

// The mute button's symbol: a speaker (two solid fills) and four bars, each a gradient of three
// stops whose alpha the mute button's skin sets from the volume.
class VolumeSymbol : public QWidget
{
    Q_OBJECT
public:
    explicit VolumeSymbol(QWidget *parent = nullptr);

    // Bar 0 (lowest quarter) to 3; the alpha goes on all three stops of its gradient.
    void setBarAlpha(int bar, double alpha);
    double barAlpha(int bar) const { return bar >= 0 && bar < 4 ? m_alpha[bar] : 0; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_alpha[4] = {1, 1, 1, 1};
};
