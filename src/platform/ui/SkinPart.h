#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class Skin;

// A skin part that paints itself through a function the skin gives it. A part is a widget of its
// own, so the skin's chrome-colour tint leaves it alone unless the part is told to take it.
class SkinPart : public QWidget
{
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter &, const QRect &)>;

    explicit SkinPart(QWidget *parent = nullptr, Painter painter = {});
    void setPainter(Painter painter);
    // Paints through the skin's tint.
    void setTintedBy(Skin *skin);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
    QPointer<Skin> m_tintSkin;
};
