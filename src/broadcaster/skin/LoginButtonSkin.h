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

    qreal fillCornerRadius() const { return m_fillRadius; }
    qreal shadowCornerRadius() const { return m_shadowRadius; }
    // The gloss of the current state.
    QGradientStops gradientStops() const;

protected:
    void attached() override;
    void stateChanged(const QString &from, const QString &to) override;

private:
    void applyCornerRadius();

    qreal m_rememberedRadius = 2;
    qreal m_fillRadius = 6;
    qreal m_shadowRadius = 6;
};
