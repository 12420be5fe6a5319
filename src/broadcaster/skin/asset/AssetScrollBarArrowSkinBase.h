#pragma once

#include "broadcaster/skin/asset/AssetScrollBarPartSkin.h"

// An arrow button of the app's scroll bars: three background rectangles (base, gradient face,
// border) and on top the arrow path, filled with the gradient arrowFill1-arrowFill2, which the
// host's "symbolColor" replaces and the chrome-colour tint leaves alone.
class AssetScrollBarArrowSkinBase : public AssetScrollBarPartSkin
{
    Q_OBJECT
public:
    enum class Direction
    {
        Up,
        Down,
        Left,
        Right
    };

    Direction direction() const { return m_direction; }
    // The arrow's two stops as drawn now (the symbol colour when the host has one).
    QColor arrowFill1() const;
    QColor arrowFill2() const;

    void paint(QPainter &painter, const QRect &rect) override;

protected:
    AssetScrollBarArrowSkinBase(Direction direction, QObject *parent);
    void attached() override;
    void applyState(const QString &state) override;
    void styleChanged(const QString &name) override;

private:
    void paintArrow(QPainter &painter, const QRect &rect) const;

    Direction m_direction;
};
