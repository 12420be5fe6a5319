#pragma once

#include "platform/ui/ButtonSkinBase.h"

class AssetImage;
class SkinnableButton;

// A two-icon toggle of the host control bar: the rectangle of GenericButtonSkin (tinted) under one
// of two groups exempt from the tint: "offSymbol" (buttonOffIcon) in the four unselected states,
// "onSymbol" (buttonOnIcon) in the four selected ones. Each group is made the first time one of its
// states is entered and kept. A push button may wear it too: it then only ever sees the unselected
// states, and toggleHost() stays empty.
class GenericToggleButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit GenericToggleButtonSkin(QObject *parent = nullptr);

    const AssetImage *buttonOnIcon() const { return m_onIcon; }
    void setButtonOnIcon(const AssetImage *icon);
    const AssetImage *buttonOffIcon() const { return m_offIcon; }
    void setButtonOffIcon(const AssetImage *icon);

    QWidget *onSymbol() const { return stateElement(QStringLiteral("onSymbol")); }
    QWidget *offSymbol() const { return stateElement(QStringLiteral("offSymbol")); }
    // The host when it is a toggle button, else nullptr.
    SkinnableButton *toggleHost() const;

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

signals:
    void buttonOnIconChanged();
    void buttonOffIconChanged();

protected:
    void attached() override;

private:
    void refresh(QWidget *group, const AssetImage *icon);

    const AssetImage *m_onIcon = nullptr;
    const AssetImage *m_offIcon = nullptr;
};
