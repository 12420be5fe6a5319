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
    setStateOpacity(QStringLiteral("disabled"), 0.5);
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

void LoginButtonSkin::stateChanged(const QString &, const QString &)
{
    if (hostComponent())
        hostComponent()->update();
}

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

void LoginButtonSkin::applyCornerRadius()
{
    // Only a new value of the style reaches the rectangles; while it reads 2 they keep the layout's.
    const qreal r = cornerRadiusStyle();
    if (!qFuzzyCompare(r, m_rememberedRadius)) {
        m_rememberedRadius = r;
        m_shadowRadius = r;
        m_fillRadius = r;
    }
}

void LoginButtonSkin::layout(const QRect &rect)
{
    ButtonSkinBase::layout(rect.adjusted(0, 0, 0, -kShadowOffset));
}

void LoginButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    applyCornerRadius();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF face = QRectF(rect).adjusted(0, 0, 0, -kShadowOffset);
    painter.setBrush(tinted(kShadow));
    painter.drawRoundedRect(face.translated(0, kShadowOffset), m_shadowRadius, m_shadowRadius);
    painter.setBrush(tinted(kFill));
    painter.drawRoundedRect(face, m_fillRadius, m_fillRadius);
    QLinearGradient gloss(face.topLeft(), face.bottomLeft());
    gloss.setStops(gradientStops());
    painter.setBrush(gloss);
    painter.drawRoundedRect(face, m_fillRadius, m_fillRadius);
}
