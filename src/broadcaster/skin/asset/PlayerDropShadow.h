#pragma once

#include <QWidget>

// The soft shadow behind the whole player in its normal states: a few rings of fading black.
class PlayerDropShadow : public QWidget
{
    Q_OBJECT
public:
    explicit PlayerDropShadow(QWidget *parent = nullptr);
    static constexpr int SPREAD = 5;

protected:
    void paintEvent(QPaintEvent *event) override;
};
