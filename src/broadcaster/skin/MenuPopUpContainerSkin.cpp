#include "broadcaster/skin/MenuPopUpContainerSkin.h"

#include "platform/ui/SkinnableComponent.h"

#include <QWidget>

MenuPopUpContainerSkin::MenuPopUpContainerSkin(QObject *parent) : PopUpSkin(parent) {}

MenuPopUpContainerSkin::~MenuPopUpContainerSkin()
{
    // Parts go back to the host first, so the host hears of each one leaving and keeps its
    // content when the skin is replaced.
    if (m_contentGroup && hostComponent())
        m_contentGroup->setParent(hostComponent());
}

void MenuPopUpContainerSkin::attached()
{
    PopUpSkin::attached();
    m_contentGroup = new QWidget(chrome());
    addPart(QStringLiteral("contentGroup"), m_contentGroup);
}

void MenuPopUpContainerSkin::layout(const QRect &rect)
{
    if (!chrome())
        return;
    if (m_contentGroup && m_contentGroup->parentWidget() != chrome()) {
        m_contentGroup->setParent(chrome());
        m_contentGroup->show();
    }
    chrome()->setGeometry(rect);
    m_contentGroup->setGeometry(chrome()->rect());
}
