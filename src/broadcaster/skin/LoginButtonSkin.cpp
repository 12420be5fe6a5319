/*
 * Paints a glossy push button that stands on a three-pixel shadow strip. attached() makes the
 * caption bold and turns tinting on. layout() and paint() both take kShadowOffset off the bottom,
 * so the caption stays centred on the face and not on the whole button. The two must change
 * together.
 */
#include "broadcaster/skin/LoginButtonSkin.h"

#include "platform/ui/SkinnableComponent.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {
const QColor kFill(0x5f, 0xa8, 0x43);
const QColor kShadow(0x2f, 0x5a, 0x22);
const int kShadowOffset = 3;
} // namespace

LoginButtonSkin::LoginButtonSkin(QObject *parent) : ButtonSkinBase(States::Push, parent)
{
    setLayoutCornerRadius(6);
}

void LoginButtonSkin::attached()
{
    ButtonSkinBase::attached();
    if (QLabel *label = labelDisplay()) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    setTintEnabled(true);
}

// Both stops are white and only their alpha varies: 0.3 fading to 0 from the top, or 0 rising to
// 0.5 at the bottom while "down".
QGradientStops LoginButtonSkin::gradientStops() const
{
    QColor top(Qt::white), bottom(Qt::white);
    if (currentState() == QLatin1String("down")) {
        top.setAlphaF(0.0);
        bottom.setAlphaF(0.5);
    } else {
        top.setAlphaF(0.3);
        bottom.setAlphaF(0.0);
    }
    return {{0.0, top}, {1.0, bottom}};
}

void LoginButtonSkin::layout(const QRect &rect)
{
    ButtonSkinBase::layout(rect.adjusted(0, 0, 0, -kShadowOffset));
}

void LoginButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    updateCornerRadius();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF face = QRectF(rect).adjusted(0, 0, 0, -kShadowOffset);
    painter.setBrush(kShadow);
    // At a height of 40 the face covers 0 to 37 and the shadow 3 to 40, so the fill drawn next
    // leaves only the lowest strip visible.
    painter.drawRoundedRect(face.translated(0, kShadowOffset), cornerRadius(), cornerRadius());
    painter.setBrush(kFill);
    painter.drawRoundedRect(face, cornerRadius(), cornerRadius());
    QLinearGradient gloss(face.topLeft(), face.bottomLeft());
    gloss.setStops(gradientStops());
    painter.setBrush(gloss);
    painter.drawRoundedRect(face, cornerRadius(), cornerRadius());
}
