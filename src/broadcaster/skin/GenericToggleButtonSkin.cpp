#include "broadcaster/skin/GenericToggleButtonSkin.h"

#include "broadcaster/skin/GenericButtonSkin.h"
#include "platform/ui/SkinnableButton.h"

GenericToggleButtonSkin::GenericToggleButtonSkin(QObject *parent) : ButtonSkinBase(States::Toggle, parent)
{
    setHasIcon(false);
    setHasLabel(false);
    const QStringList unselected = pushStates();
    QStringList selected;
    for (const QString &s : toggleStates())
        if (!unselected.contains(s))
            selected << s;
    addStateElement(QStringLiteral("offSymbol"), unselected,
                    [this](QWidget *host) { return GenericButtonSkin::makeSymbolGroup(host, m_offIcon); });
    addStateElement(QStringLiteral("onSymbol"), selected,
                    [this](QWidget *host) { return GenericButtonSkin::makeSymbolGroup(host, m_onIcon); });
}

void GenericToggleButtonSkin::attached()
{
    ButtonSkinBase::attached();
    setTintEnabled(true);
}

SkinnableButton *GenericToggleButtonSkin::toggleHost() const
{
    auto *b = qobject_cast<SkinnableButton *>(hostComponent());
    return b && b->kind() != SkinnableButton::Kind::PushButton ? b : nullptr;
}

void GenericToggleButtonSkin::refresh(QWidget *group, const AssetImage *icon)
{
    if (!group)
        return;
    GenericButtonSkin::showPicture(group, icon);
    if (hostComponent())
        layout(hostComponent()->rect());
}

void GenericToggleButtonSkin::setButtonOnIcon(const AssetImage *icon)
{
    if (icon == m_onIcon)
        return;
    m_onIcon = icon;
    refresh(onSymbol(), icon);
    emit buttonOnIconChanged();
}

void GenericToggleButtonSkin::setButtonOffIcon(const AssetImage *icon)
{
    if (icon == m_offIcon)
        return;
    m_offIcon = icon;
    refresh(offSymbol(), icon);
    emit buttonOffIconChanged();
}

void GenericToggleButtonSkin::layout(const QRect &rect)
{
    GenericButtonSkin::centre(onSymbol(), rect);
    GenericButtonSkin::centre(offSymbol(), rect);
}

void GenericToggleButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    GenericButtonSkin::paintRectangle(painter, rect);
}
