/*
 * Builds a pop-up frame whose background and content both live inside the chrome. layout() brings
 * back parts that have another parent, then stacks and sizes them. The fill is worked out in
 * updateBackground(), which runs at each layout and when one of its two styles changes, and the
 * background part paints whatever m_bgFill then holds.
 */
#include "broadcaster/skin/MobilePopUpSkin.h"

#include "platform/ui/SkinPart.h"
#include "platform/ui/SkinnableComponent.h"
#include "platform/ui/StyleSheet.h"

#include <QPainter>
#include <QWidget>

MobilePopUpSkin::MobilePopUpSkin(QObject *parent) : PopUpSkin(parent) {}

MobilePopUpSkin::~MobilePopUpSkin()
{
    // Parts go back to the host first, so the host hears of each one leaving and keeps its
    // content when the skin is replaced.
    if (m_background && hostComponent())
        m_background->setParent(hostComponent());
    if (m_contentGroup && hostComponent())
        m_contentGroup->setParent(hostComponent());
}

void MobilePopUpSkin::attached()
{
    // The base call comes before chrome() is used as the parent of both parts.
    PopUpSkin::attached();
    m_background = new SkinPart(
        chrome(), [this](QPainter &painter, const QRect &rect) { painter.fillRect(rect, m_bgFill); });
    m_contentGroup = new QWidget(chrome());
    addPart(QStringLiteral("background"), m_background);
    addPart(QStringLiteral("contentGroup"), m_contentGroup);
}

void MobilePopUpSkin::layout(const QRect &rect)
{
    QWidget *chrome = this->chrome();
    if (!chrome)
        return;
    // Everything lies inside the chrome, so hiding it hides the whole pop-up.
    for (QWidget *inner : {m_background.data(), m_contentGroup.data()}) {
        if (inner && inner->parentWidget() != chrome) {
            // QWidget::setParent() hides the widget it moves, so show() has to follow.
            inner->setParent(chrome);
            inner->show();
        }
    }
    m_contentGroup->raise();
    // This must come after the loop, whose show() would otherwise leave a background visible that
    // has no colour.
    updateBackground();
    chrome->setGeometry(rect);
    m_background->setGeometry(chrome->rect());
    m_contentGroup->setGeometry(chrome->rect());
}

void MobilePopUpSkin::updateBackground()
{
    if (!m_background)
        return;
    const QColor colour = StyleSheet::toColor(style(QStringLiteral("backgroundColor")));
    // Without a valid colour the part is hidden and m_bgFill keeps its earlier value.
    if (!colour.isValid()) {
        m_background->hide();
        return;
    }
    // A missing alpha counts as 1 and values are clamped, so 1.5 gives 1. The result replaces any
    // alpha the colour itself carried.
    const double alpha = qBound(0.0, style(QStringLiteral("backgroundAlpha"), 1.0).toDouble(), 1.0);
    m_bgFill = colour;
    m_bgFill.setAlphaF(alpha);
    m_background->show();
    m_background->update();
}

void MobilePopUpSkin::styleChanged(const QString &name)
{
    if (name == QLatin1String("backgroundColor") || name == QLatin1String("backgroundAlpha"))
        updateBackground();
}
