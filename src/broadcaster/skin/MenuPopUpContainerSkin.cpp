#include "broadcaster/skin/MenuPopUpContainerSkin.h"

#include "platform/ui/SkinnableComponent.h"

#include <QWidget>

namespace {

bool isClosedState(const QString &state)
{
    return state == QLatin1String("closed") || state == QLatin1String("disabledAndClosed");
}

} // namespace

MenuPopUpContainerSkin::MenuPopUpContainerSkin(QObject *parent) : Skin(parent)
{
    addState(QStringLiteral("normal"), 1.0);
    addState(QStringLiteral("disabled"), 0.5);
    addState(QStringLiteral("closed"), 0.0);
    addState(QStringLiteral("disabledAndClosed"), 0.0);
    addTransition(QStringLiteral("closed"), QStringLiteral("normal"));
    addTransition(QStringLiteral("normal"), QStringLiteral("closed"));
    addTransition(QStringLiteral("disabledAndClosed"), QStringLiteral("disabled"));
    addTransition(QStringLiteral("disabled"), QStringLiteral("disabledAndClosed"));
    connect(this, &Skin::stateChangeComplete, this, &MenuPopUpContainerSkin::onStateComplete);
}

MenuPopUpContainerSkin::~MenuPopUpContainerSkin()
{
    // Parts go back to the host first, so the host hears of each one leaving and keeps its
    // content when the skin is replaced.
    if (m_contentGroup && hostComponent())
        m_contentGroup->setParent(hostComponent());
}

void MenuPopUpContainerSkin::attached()
{
    m_chrome = new QWidget(hostComponent());
    m_contentGroup = new QWidget(m_chrome);
    addPart(QStringLiteral("chrome"), m_chrome);
    addPart(QStringLiteral("contentGroup"), m_contentGroup);
}

void MenuPopUpContainerSkin::layout(const QRect &rect)
{
    if (!m_chrome)
        return;
    if (m_contentGroup && m_contentGroup->parentWidget() != m_chrome) {
        m_contentGroup->setParent(m_chrome);
        m_contentGroup->show();
    }
    m_chrome->setGeometry(rect);
    m_contentGroup->setGeometry(m_chrome->rect());
}

void MenuPopUpContainerSkin::stateChanged(const QString &, const QString &to)
{
    if (m_chrome && !isClosedState(to))
        m_chrome->show();
}

void MenuPopUpContainerSkin::onStateComplete(const QString &state)
{
    if (m_chrome && isClosedState(state) && currentState() == state)
        m_chrome->hide();
}
