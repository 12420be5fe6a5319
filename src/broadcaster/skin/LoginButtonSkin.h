#pragma once

#include "platform/ui/ButtonSkinBase.h"

#include <QGradientStops>

// The login screen's join button: a shadow and a fill with a two-stop gloss, then the caption.
// Pressed, the gloss moves to the bottom; disabled, the whole button is drawn at half opacity.
class LoginButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit LoginButtonSkin(QObject *parent = nullptr);

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

    qreal fillCornerRadius() const { return cornerRadius(); }
    qreal shadowCornerRadius() const { return cornerRadius(); }
    // The gloss of the current state.
    QGradientStops gradientStops() const;

protected:
    void attached() override;
};
