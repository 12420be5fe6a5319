/*
 * Creates the icon and caption parts and places them, either as a centred pair or with the caption
 * alone across the button. The flags for the two parts are read only in attached(), so a skin has
 * to set them before that. The corner radius follows the style only once the style's value differs
 * from the remembered one.
 */
#include "platform/ui/ButtonSkinBase.h"

#include "platform/ui/SkinnableComponent.h"
#include "platform/ui/StyleSheet.h"

#include <QLabel>

ButtonSkinBase::ButtonSkinBase(States states, QObject *parent) : Skin(parent)
{
    addStates(states == States::Push ? pushStates() : toggleStates(), 0.5);
}

QLabel *ButtonSkinBase::labelDisplay() const
{
    // Null when the skin has no such part or the part is not a QLabel; the callers here check for
    // that.
    return qobject_cast<QLabel *>(part(QStringLiteral("labelDisplay")));
}

QLabel *ButtonSkinBase::iconDisplay() const
{
    return qobject_cast<QLabel *>(part(QStringLiteral("iconDisplay")));
}

void ButtonSkinBase::attached()
{
    if (m_hasIcon) {
        auto *icon = new QLabel(hostComponent());
        icon->setAlignment(Qt::AlignCenter);
        icon->hide();
        addPart(QStringLiteral("iconDisplay"), icon);
        // The icon starts hidden, also after addPart() has run.
        icon->hide();
    }
    if (m_hasLabel) {
        auto *label = new QLabel(hostComponent());
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        addPart(QStringLiteral("labelDisplay"), label);
    }
}

void ButtonSkinBase::styleChanged(const QString &)
{
    if (hostComponent())
        hostComponent()->update();
}

void ButtonSkinBase::layout(const QRect &rect)
{
    QLabel *icon = iconDisplay();
    QLabel *label = labelDisplay();
    const bool withIcon = icon && icon->pixmap().isNull() == false;
    if (withIcon) {
        // The size in layout units: a pixmap 48 pixels wide with a device pixel ratio of 2 takes
        // 24.
        const QSize is = icon->pixmap().deviceIndependentSize().toSize();
        const int textWidth = label && !label->text().isEmpty() ? label->sizeHint().width() : 0;
        const int gap = textWidth > 0 ? 8 : 0;
        const int total = is.width() + gap + textWidth;
        // In a rect 200 wide at x 0, an icon of 24 and a text of 60 total 92 with the gap, so the
        // icon starts at 54 and the caption at 86. A pair too wide for the rect starts at its left
        // edge, and the caption is cut to the room left.
        int x = rect.x() + qMax(0, (rect.width() - total) / 2);
        icon->setGeometry(x, rect.y() + (rect.height() - is.height()) / 2, is.width(), is.height());
        // Icon and caption centred together.
        if (label)
            label->setGeometry(x + is.width() + gap, rect.y(),
                               qMax(0, qMin(textWidth, rect.right() + 1 - (x + is.width() + gap))),
                               rect.height());
    } else if (label) {
        label->setGeometry(rect.adjusted(4, 0, -4, 0));
    }
}

qreal ButtonSkinBase::cornerRadiusStyle() const
{
    return StyleSheet::toNumber(style(QStringLiteral("cornerRadius")), 2);
}

bool ButtonSkinBase::updateCornerRadius()
{
    // Only a new value of the style reaches the rectangles; while it reads 2 they keep the layout's.
    const qreal r = cornerRadiusStyle();
    // A layout radius of 6 survives while the style reads 2. A style of 4 replaces it, and going
    // back to 2 then gives 2, not 6.
    if (qFuzzyCompare(r, m_rememberedRadius))
        return false;
    m_rememberedRadius = r;
    m_cornerRadius = r;
    return true;
}
